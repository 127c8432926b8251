// The deed desk in a real browser: headless Chromium from the system, driven by puppeteer-core,
// against the built program's `quorbel2 serve`.
//   node web/test/desk_browser_test.mjs QUORBEL2_BINARY LOT7_DESCRIPTION SCREENSHOT.png
// Exit status 0 when every check holds, 1 when one fails, 77 (skipped) without a Chromium.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import { startDesk } from "./desk_process.mjs";

const [binary, lot7, screenshot] = process.argv.slice(2).map((a) => path.resolve(a));
const work = fs.mkdtempSync(path.join(os.tmpdir(), "q2-desk-browser-"));
let failures = 0;

function check(ok, what, detail = "") {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? `: ${detail}` : ""}`);
  if (!ok) failures += 1;
}

function chromium() {
  for (const name of ["chromium", "chromium-browser"]) {
    const found = spawnSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" });
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}


// What `quorbel2 TOOL` says of `text` saved as `name` in a folder of its own.
function tool(args, name, text) {
  const folder = fs.mkdtempSync(path.join(work, "tool-"));
  fs.writeFileSync(path.join(folder, name), text);
  const ran = spawnSync(binary, args, { cwd: folder, encoding: "utf8" });
  if (ran.status !== 0 && ran.status !== 1) console.log(`quorbel2 ${args.join(" ")}: ${ran.stderr}`);
  return { folder, out: ran.stdout, status: ran.status };
}

// Until the page shows the reading of the text as it is (and, with `plat`, its plat too).
async function waitForReading(page, plat = true) {
  await page.waitForFunction((p) => {
    const desk = window.quorbel2Desk;
    return desk.appliedVersion === desk.docVersion && !desk.inFlight &&
           (!p || (desk.platVersion === desk.docVersion && !desk.platInFlight));
  }, { timeout: 15000 }, plat);
}

async function closureText(page) {
  return page.$eval("aria/Closure[role=\"region\"]", (region) => region.textContent);
}

async function replaceText(page, text) {
  await page.click(".cm-content");
  await page.keyboard.down("Control");
  await page.keyboard.press("a");
  await page.keyboard.up("Control");
  await page.keyboard.press("Backspace");
  await page.keyboard.type(text);
  await waitForReading(page);
}

// How far two SVG documents of one sheet differ in the page (where the plat's font is): each
// shown alone at two pixels a point, and the pixels compared, gray level by gray level. "ink" is
// the count of pixels dark in either, "differing" of those that differ by more than a quarter
// from every pixel of the other around them (a text a point off, or not bold, differs on more
// than a tenth of the ink; the same drawing on a few hundredths).
async function sameLook(page, first, second) {
  const shots = [];
  for (const svg of [first, second]) {
    const box = await page.evaluate(async (text) => {
      const holder = document.createElement("div");
      holder.id = "lookHolder";
      holder.style.cssText = "position:absolute;left:0;top:0;z-index:99;background:#fff";
      holder.innerHTML = text.replace(/^<\?xml[^>]*>/, "");
      const svg = holder.querySelector("svg");
      const view = svg.viewBox.baseVal;
      svg.setAttribute("width", 2 * view.width);
      svg.setAttribute("height", 2 * view.height);
      document.body.append(holder);
      await document.fonts.ready;
      return { width: 2 * view.width, height: 2 * view.height };
    }, svg || "<svg viewBox='0 0 1 1'></svg>");
    shots.push(await page.screenshot({ clip: { x: 0, y: 0, ...box }, encoding: "base64",
                                       captureBeyondViewport: true }));
    await page.evaluate(() => document.getElementById("lookHolder").remove());
  }
  return page.evaluate(async (pngs) => {
    const pixels = [], size = {};
    for (const png of pngs) {
      const image = new Image();
      image.src = `data:image/png;base64,${png}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      pixels.push(context.getImageData(0, 0, image.width, image.height).data);
      size.width = image.width;
      size.height = image.height;
    }
    if (pixels[0].length !== pixels[1].length) return { ink: 1, differing: 1 };
    const width = size.width;
    const gray = (p, x, y) => p[(y * width + x) * 4 + 1];
    // A pixel of one that no pixel of the other within one pixel matches (the two draw the
    // same outlines with a different smoothing of their edges).
    const unmatched = (p, q, x, y) => {
      for (let dy = -1; dy <= 1; dy += 1)
        for (let dx = -1; dx <= 1; dx += 1)
          if (Math.abs(gray(p, x, y) - gray(q, x + dx, y + dy)) <= 64) return false;
      return true;
    };
    let ink = 0, differing = 0;
    for (let y = 1; y < size.height - 1; y += 1)
      for (let x = 1; x < width - 1; x += 1) {
        if (gray(pixels[0], x, y) < 128 || gray(pixels[1], x, y) < 128) ink += 1;
        if (unmatched(pixels[0], pixels[1], x, y) || unmatched(pixels[1], pixels[0], x, y)) differing += 1;
      }
    return { ink, differing };
  }, shots);
}

// Pointing at a call on the plat marks its words in the text, and the cursor in a call's words
// marks it on the plat; the wheel zooms and a drag pans.
async function pointZoomAndPan(page) {
  const viewBox = () => page.$eval("#plat svg", (svg) => svg.getAttribute("viewBox"));
  const line = await page.$('#plat g.hit [data-call="0:2"]');
  if (line) await line.hover();
  const marked = await page.$eval(".cm-call-active", (e) => e.textContent).catch(() => null);
  const second = await page.evaluate(() => window.quorbel2Desk.reading.tracts[0].calls[1]);
  check(marked !== null && marked.startsWith(second.bearing), "pointing at a call on the plat marks its text",
        `"${marked}"`);
  const words = await page.$('.cm-call[data-call="0:3"]');
  if (words) await words.click();
  const onPlat = await page.$$eval("#plat g.hit .active", (l) => l.map((e) => e.dataset.call));
  check(onPlat.length === 1 && onPlat[0] === "0:3", "the cursor in a call's text marks it on the plat", `${onPlat}`);
  const box = await (await page.$("#plat")).boundingBox();
  const whole = await viewBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.wheel({ deltaY: -200 });
  const zoomed = await viewBox();
  await page.mouse.move(box.x + 20, box.y + 20);
  await page.mouse.down();
  await page.mouse.move(box.x + 120, box.y + 80, { steps: 4 });
  await page.mouse.up();
  const panned = await viewBox();
  const size = (v) => v.split(" ").slice(2).join(" ");
  check(Number(zoomed.split(" ")[2]) < Number(whole.split(" ")[2]) && size(panned) === size(zoomed) &&
        panned !== zoomed, "the wheel zooms the plat and a drag pans it", `${whole} | ${zoomed} | ${panned}`);
  await page.click("#zoomFit");
}

// A place and a date typed in give the declination, with its model, in the page's words, and
// turn the calls.
async function declinationEntered(page) {
  await page.type("#at", "30.27, -97.74");
  await page.type("#date", "1900-06-01");
  await page.$eval("#date", (e) => e.dispatchEvent(new Event("change")));
  await waitForReading(page);
  const shown = await page.$eval("#declination", (e) => e.textContent);
  const call = await page.evaluate(() => window.quorbel2Desk.reading.tracts[0].calls[0]);
  check(/IGRF.*1900-06-01, place and date as entered/.test(shown) && !shown.includes("--") &&
        Math.abs(call.trueAzimuth - call.azimuth) > 1, "a place and a date entered give the declination",
        shown);
  for (const id of ["#at", "#date"]) await page.$eval(id, (e) => { e.value = ""; e.dispatchEvent(new Event("change")); });
  await waitForReading(page);
}

// A description that names its place and not its date is told what the declination wants.
async function declinationWanted(page) {
  const text = await page.evaluate(() => window.quorbel2Desk.text());
  await page.evaluate((t) => window.quorbel2Desk.load("lot7.txt", `Location: Travis County, TX\n${t}`), text);
  await waitForReading(page);
  const hint = await page.$eval("#declinationHint", (e) => e.textContent);
  check(hint.includes("Travis County, TX") && hint.includes("no date"), "a place with no date asks for the date", hint);
  await page.evaluate((t) => window.quorbel2Desk.load("lot7.txt", t), text);
  await waitForReading(page);
}

// A file dropped on the description is opened.
async function dropAFile(page) {
  await page.evaluate(() => {
    const file = new File(["Title: Dropped\nBeginning at a stone; thence N 10 E 100 feet; thence S 80 E 100 feet;" +
                           " thence S 10 W 100 feet; thence N 80 W 100 feet to the beginning.\n"],
                          "dropped.txt", { type: "text/plain" });
    const data = new DataTransfer();
    data.items.add(file);
    const target = document.querySelector("#editor .cm-content");
    for (const type of ["dragenter", "dragover", "drop"])
      target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: data }));
  });
  await page.waitForFunction(() => window.quorbel2Desk.name === "dropped.txt", { timeout: 5000 }).catch(() => {});
  await waitForReading(page);
  const calls = await page.evaluate(() => window.quorbel2Desk.reading.tracts.map((t) => t.calls.length));
  check(calls.length === 1 && calls[0] === 4, "a file dropped on the description is opened", `${calls}`);
}

async function typingLatency(page) {
  // A lot of 100 sides, each turned 3.6 degrees from the one before.
  let text = "Title: A hundred-sided lot\nBeginning at an iron pin;";
  for (let i = 0; i < 100; i += 1) {
    const azimuth = (i * 3.6 + 1.8) % 360;
    const north = azimuth < 90 || azimuth > 270;
    const angle = north ? (azimuth < 90 ? azimuth : 360 - azimuth) : Math.abs(180 - azimuth);
    const total = Math.round(angle * 60); // minutes
    const degrees = Math.floor(total / 60);
    const minutes = String(total % 60).padStart(2, "0");
    text += ` thence ${north ? "N" : "S"} ${degrees}°${minutes}' ${azimuth < 180 ? "E" : "W"} ` +
            `${(100 + (i % 7) * 0.5).toFixed(2)} feet;`;
  }
  await page.evaluate((t) => window.quorbel2Desk.load("long.txt", t), text);
  await waitForReading(page);
  await page.focus(".cm-content");
  await page.keyboard.down("Control");
  await page.keyboard.press("End");
  await page.keyboard.up("Control");
  const times = [], platTimes = [], drawn = [];
  const length = await page.evaluate(() => window.quorbel2Desk.text().length);
  for (let i = 0; i < 10; i += 1) {
    const version = await page.evaluate(() => window.quorbel2Desk.docVersion);
    const started = Date.now();
    await page.keyboard.type(i % 2 ? "\n" : " ");
    await page.waitForFunction((v) => window.quorbel2Desk.docVersion > v, {}, version);
    await waitForReading(page, false);
    times.push(Date.now() - started);
    drawn.push(await page.waitForFunction(() => {
      const desk = window.quorbel2Desk;
      return desk.drawn.version === desk.docVersion && desk.drawn.ms;
    }).then((ms) => ms.jsonValue()));
    await waitForReading(page);
    platTimes.push(Date.now() - started);
  }
  const typed = (await page.evaluate(() => window.quorbel2Desk.text().length)) - length;
  check(typed === 10, "every key typed changed the text", `${typed} characters`);
  for (const list of [times, platTimes, drawn]) list.sort((a, b) => a - b);
  const calls = await page.evaluate(() => window.quorbel2Desk.reading.tracts.map((t) => t.calls.length));
  check(calls.length === 1 && calls[0] === 100, "the long description reads as 100 calls", `${calls}`);
  console.log(`typing on a 100-call description: the reading painted ${Math.round(drawn[5])} ms ` +
              `after the text changed (median of 10, as the page times it), ${Math.round(drawn[9])} ms ` +
              `at most; seen by the test ${times[5]} ms after a key (median), ${times[9]} ms at most; ` +
              `the plat ${platTimes[5]} ms (median), ${platTimes[9]} ms at most`);
}

async function main() {
  const executablePath = chromium();
  if (!executablePath) {
    console.log("no chromium on PATH: skipped");
    return 77;
  }
  const { desk, address } = await startDesk(binary);
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--window-size=1440,900"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath, args, headless: true, userDataDir: path.join(work, "profile"),
    defaultViewport: { width: 1440, height: 900 },
  });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on("pageerror", (error) => problems.push(error.message));
    await page.goto(address);
    await waitForReading(page);
    check(page.url().indexOf("token=") < 0, "the token leaves the address bar", page.url());

    // One plat line per call, and the closure.
    await replaceText(page, "Title: A square\nBeginning at a stone; thence N 0 E 100 feet; thence S 90 E 100 feet;" +
                            " thence S 0 E 100 feet; thence N 90 W 100 feet to the beginning.");
    // ARIA's img role; Chromium names it "image".
    const plat = await page.$("aria/Plat[role=\"img\"]") || await page.$("aria/Plat[role=\"image\"]");
    const lines = plat ? await plat.$$eval("svg g.hit line", (l) => l.length) : 0;
    const drawn = plat ? await plat.$$eval("svg path", (p) => p.length) : 0;
    check(drawn > 0 && lines === 4, "the plat draws one line per call", `${lines} lines`);
    check(/exact|1:[\d,]+/.test(await closureText(page)), "the closure states its precision");

    // A refusal underlined at its column.
    await page.keyboard.type(" thence N 10 E 100 feat;");
    await waitForReading(page);
    const underline = await page.$eval(".cm-lintRange-error", (e) => e.textContent).catch(() => null);
    const refusal = await page.evaluate(() => window.quorbel2Desk.reading.refusal);
    const line = (await page.evaluate(() => window.quorbel2Desk.text())).split("\n")[refusal.line - 1];
    const atColumn = Array.from(line).slice(refusal.column - 1).join("");
    check(underline !== null && atColumn.startsWith(underline) && underline.startsWith("feat"),
          "the refusal is underlined at its column", `"${underline}" at ${refusal.line}:${refusal.column}`);
    // ... and its message written out under its line, with the column.
    const note = await page.$eval(".cm-note-error", (e) => ({
      text: e.textContent, after: e.previousElementSibling && e.previousElementSibling.textContent,
    })).catch(() => null);
    check(note !== null && note.text.includes(`column ${refusal.column}`) && note.text.includes(refusal.expected) &&
          line.startsWith(note.after), "the refusal's message is written under its line", note && note.text);

    // A file opened, a suggestion applied: the closure is what `close` says for the changed text.
    const picker = await page.$("#picker");
    await picker.uploadFile(lot7);
    await page.waitForFunction(() => window.quorbel2Desk.name === "lot7.txt");
    await waitForReading(page);
    if (screenshot) await page.screenshot({ path: screenshot });
    const before = await page.evaluate(() => window.quorbel2Desk.text());
    const apply = await page.$("aria/Apply[role=\"button\"]") ||
                  (await page.$$("xpath/.//button[starts-with(normalize-space(.), 'Apply')]"))[0];
    check(Boolean(apply), "a suggestion is offered as a button named Apply...");
    if (apply) {
      const label = await apply.evaluate((b) => b.textContent);
      await apply.click();
      await waitForReading(page);
      const after = await page.evaluate(() => window.quorbel2Desk.text());
      const closed = tool(["close", "lot7.txt"], "lot7.txt", after);
      const precision = (/precision +(\S+)/.exec(closed.out) || [])[1];
      const shown = await closureText(page);
      check(after !== before && precision && shown.includes(`Precision${precision}`) &&
            label.includes(`closure ${precision}`),
            "the closure after the suggestion is what close says", `${precision}; ${label}`);
      await page.keyboard.down("Control");
      await page.keyboard.press("z");
      await page.keyboard.up("Control");
      check(await page.evaluate(() => window.quorbel2Desk.text()) === before, "one undo takes the suggestion back");
      await waitForReading(page);
    }

    // The PDF download is what `plat` writes.
    const downloads = path.join(work, "downloads");
    fs.mkdirSync(downloads);
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    const pdfButton = (await page.$$("xpath/.//button[normalize-space(.)='Download plat PDF']"))[0];
    await pdfButton.click();
    const pdfPath = path.join(downloads, "lot7.pdf");
    for (let i = 0; i < 100 && !fs.existsSync(pdfPath); i += 1) await new Promise((r) => setTimeout(r, 100));
    const text = await page.evaluate(() => window.quorbel2Desk.text());
    const platted = tool(["plat", "lot7.txt", "-o", "lot7.pdf"], "lot7.txt", text);
    const expected = platted.status === 0 ? fs.readFileSync(path.join(platted.folder, "lot7.pdf")) : Buffer.alloc(0);
    const got = fs.existsSync(pdfPath) ? fs.readFileSync(pdfPath) : Buffer.alloc(0);
    const stamp = (b) => b.toString("latin1").replace(/\/CreationDate \([^)]*\)/, "");
    check(got.length > 0 && stamp(got) === stamp(expected), "the PDF download is what plat writes",
          `${got.length} and ${expected.length} bytes`);

    // A file whose name has letters beyond ASCII downloads under that name.
    await page.evaluate((t) => window.quorbel2Desk.load("Grundstück Müller.txt", t), text);
    await waitForReading(page);
    const svgButton = (await page.$$("xpath/.//button[normalize-space(.)='Download plat SVG']"))[0];
    await svgButton.click();
    const named = path.join(downloads, "Grundstück Müller.svg");
    for (let i = 0; i < 100 && !fs.existsSync(named); i += 1) await new Promise((r) => setTimeout(r, 100));
    check(fs.existsSync(named), "a download keeps the letters of its name", fs.readdirSync(downloads).join(", "));
    await page.evaluate((t) => window.quorbel2Desk.load("lot7.txt", t), text);
    await waitForReading(page);

    await pointZoomAndPan(page);
    await declinationWanted(page);
    await declinationEntered(page);

    // A tie and a witness: marked in the text in styles of their own, told on hover, and drawn
    // on the plat as the plat tool draws them (with both tracts and the exception).
    const twoTracts = fs.readFileSync(path.join(path.dirname(lot7), "two_tracts.txt"), "utf8");
    await page.evaluate((t) => window.quorbel2Desk.load("two_tracts.txt", t), twoTracts);
    await waitForReading(page);
    const tie = await page.$eval(".cm-tie", (e) => e.textContent).catch(() => null);
    const witness = await page.$(".cm-witness");
    const witnessText = witness ? await witness.evaluate((e) => e.textContent) : null;
    check(tie === "N 89°30' E 660 feet" && witnessText === "N 10 W 15 links",
          "the tie and the witness are marked in their own styles", `"${tie}", "${witnessText}"`);
    if (witness) {
      await witness.hover();
      const told = await page.waitForSelector(".q2-hover", { timeout: 5000 })
        .then((e) => e.evaluate((d) => d.textContent)).catch(() => "");
      check(told.startsWith("Witness of corner 2: a white oak"), "a witness tells what it is on hover", told);
    }
    // The plat opens on the drawing with all its texts: the name of the mark the tie starts
    // from, far to the side of the tracts, and the witness's words.
    await page.click("#zoomTract");
    const framed = await page.$eval("#plat svg", (svg) => svg.getAttribute("viewBox").split(" ").map(Number));
    const figure = await page.evaluate(() => window.quorbel2Desk.platFigure);
    check(figure && framed[0] <= figure[0] && framed[1] <= figure[1] && framed[0] + framed[2] >= figure[0] + figure[2] &&
          framed[1] + framed[3] >= figure[1] + figure[3], "the plat opens on the drawing with all its texts",
          `${framed} around ${figure}`);
    const platSvg = await page.evaluate(() => window.quorbel2Desk.platSvg);
    const drawnByTool = tool(["plat", "two_tracts.txt", "-o", "two_tracts.svg"], "two_tracts.txt", twoTracts);
    const toolSvg = drawnByTool.status === 0
      ? fs.readFileSync(path.join(drawnByTool.folder, "two_tracts.svg"), "utf8") : "";
    const uses = (svg) => (svg.match(/<use\b/g) || []).length;
    check(platSvg && /<text\b/.test(platSvg) && uses(platSvg) === 0 && /stroke-dasharray/.test(platSvg),
          "the plat's texts are text, the tie dashed", `${platSvg ? platSvg.length : 0} bytes, ` +
          `the tool's ${toolSvg.length} bytes with ${uses(toolSvg)} glyph elements`);
    const look = await sameLook(page, platSvg, toolSvg);
    check(look.ink > 0 && look.differing < 0.05 * look.ink, "the plat looks as the sheet plat draws",
          `${look.differing} of ${look.ink} inked pixels differ`);
    await dropAFile(page);
    await typingLatency(page);
    check(problems.length === 0, "the page ran without a script error", problems.join("; "));
  } finally {
    await browser.close();
    desk.kill("SIGINT");
    await new Promise((resolve) => desk.on("exit", resolve));
    fs.rmSync(work, { recursive: true, force: true });
  }
  return failures ? 1 : 0;
}

main().then((status) => process.exit(status), (error) => {
  console.error(error);
  process.exit(1);
});
