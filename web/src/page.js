// The deed desk: the description in an editor that marks what the reader understood, the
// plat, the closure with its blunder suggestions, the declination, and the downloads. Every
// change of the text or of an option asks the server for a new reading (POST /api/read).
import { EditorView, basicSetup } from "codemirror";
import { EditorSelection } from "@codemirror/state";
import { setDiagnostics } from "@codemirror/lint";
import { readingField, notesField, setReading, setActiveCall, callHover, rangeAt, callRange } from "./marks.js";
import { offsetOf, wordEnd } from "./places.js";
import { PlatView } from "./plat.js";
import { EXAMPLE } from "./example.js";

const $ = (id) => document.getElementById(id);
const OPTION_FIELDS = ["units", "angles", "method", "accept", "paper", "orientation", "scale",
                       "at", "date", "declinationValue", "dpi", "origin", "crs", "corner", "rotate"];

// How long the text must rest before its plat is asked for: the plat takes far longer than the
// reading, and one asked for at every key would be out of date before it came.
const PLAT_REST_MS = 250;

const desk = {
  name: "LOT7.TXT",
  docVersion: 0, // changes of the text and of the options
  appliedVersion: -1, // the version whose reading the page shows
  platVersion: -1, // the version whose plat the page shows
  inFlight: false,
  platInFlight: false,
  reading: null,
  active: null,
  shown: {}, // the JSON of each part of the page as last drawn, so that an unchanged part is not redrawn
  platTimer: 0,
  platAbort: null,
  changedAt: 0, // performance.now() of the last change
  drawn: { version: -1, ms: 0 }, // the version whose reading was last painted, and how long after its change
};
window.quorbel2Desk = desk;

function options() {
  const o = { name: desk.name };
  for (const id of OPTION_FIELDS) {
    const value = $(id).value.trim();
    if (value) o[id === "declinationValue" ? "declination" : id] = value;
  }
  return o;
}

async function post(path, body, signal) {
  const response = await fetch(path, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
    signal,
  });
  return response;
}

// Asks for a reading of the text as it is now, without its plat, which takes longer; one at a
// time, the latest text always last. The plat follows (platRead).
async function read() {
  if (desk.inFlight) return;
  desk.inFlight = true;
  const version = desk.docVersion;
  const text = view.state.doc.toString();
  const started = performance.now();
  $("status").textContent = "Reading\u2026";
  let retry = 0; // seconds after which a busy desk is asked again for the same text
  try {
    const response = await post("/api/read", { description: text, options: options(), plat: false });
    const answer = await response.json();
    if (version === desk.docVersion) {
      if (response.ok) show(answer);
      else {
        retry = response.status === 503 ? Number(response.headers.get("Retry-After")) || 0 : 0;
        showProblem((answer.error || `refused (${response.status})`) + (retry ? " (asking again)" : ""));
      }
      const changedAt = desk.changedAt;
      requestAnimationFrame(() => { desk.drawn = { version, ms: performance.now() - changedAt }; });
      $("status").textContent = response.ok ? `Read in ${Math.round(performance.now() - started)} ms` : "";
    }
  } catch (error) {
    showProblem(`The desk's server does not answer (${error.message}); is quorbel2 serve still running?`);
  } finally {
    desk.inFlight = false;
    if (version !== desk.docVersion) read();
    else if (retry > 0) setTimeout(() => { if (version === desk.docVersion) read(); }, retry * 1000);
    else {
      desk.appliedVersion = version;
      schedulePlat();
    }
  }
}

// The plat is asked for once the text has rested; a plat of an older text still coming is
// given up.
function schedulePlat() {
  clearTimeout(desk.platTimer);
  desk.platTimer = setTimeout(platRead, PLAT_REST_MS);
}

// Asks for the plat of the text as it is now; one at a time, the latest text always last.
async function platRead() {
  if (desk.platInFlight || desk.platVersion === desk.docVersion || desk.appliedVersion !== desk.docVersion) return;
  desk.platInFlight = true;
  const version = desk.docVersion;
  const abort = new AbortController();
  desk.platAbort = abort;
  try {
    const response = await post("/api/read", { description: view.state.doc.toString(), options: options() },
                                abort.signal);
    const answer = await response.json();
    if (version === desk.docVersion && response.ok) {
      desk.platSvg = answer.plat && answer.plat.svg;
      desk.platFigure = answer.plat && answer.plat.figure;
      plat.show(answer.plat);
      $("platScale").textContent = platNote(answer.plat);
      plat.mark(desk.active);
    }
  } catch {
    // given up for a newer text, or the reading says that the server does not answer
  } finally {
    desk.platInFlight = false;
    desk.platAbort = null;
    if (version === desk.docVersion) desk.platVersion = version;
  }
}

// The plat's scale, and what its further sheets hold: "1 in = 200 ft; 2 sheets: the tables go
// on over sheet 2" or "...: LESS AND EXCEPT at 1 in = 2 ft on sheet 2".
function platNote(plat) {
  if (!plat || !plat.scale) return "";
  if (!(plat.sheets > 1)) return plat.scale;
  const held = [];
  if (plat.continued > 0) held.push(`the tables go on over ${plat.continued === 1 ? "sheet 2" : `sheets 2 to ${plat.continued + 1}`}`);
  held.push(...(plat.details || []));
  return `${plat.scale}; ${plat.sheets} sheets, one below another (Sheet shows them all): ${held.join("; ")}`;
}

function changed() {
  desk.docVersion += 1;
  desk.changedAt = performance.now();
  clearTimeout(desk.platTimer);
  if (desk.platAbort) desk.platAbort.abort();
  read();
}

function showProblem(message) {
  desk.shown.messages = null;
  const list = $("messages");
  list.replaceChildren();
  const li = document.createElement("li");
  li.textContent = message;
  list.append(li);
}

function diagnostic(doc, line, column, severity, message) {
  if (!(line >= 1)) return null;
  const from = offsetOf(doc, line, column);
  if (from === null) return null;
  const to = from < doc.length ? wordEnd(doc, from) : from;
  return { from, to, severity, message };
}

function show(reading) {
  desk.reading = reading;
  const doc = view.state.doc;
  const diagnostics = [];
  const messages = [];
  if (reading.refusal) {
    const r = reading.refusal;
    const d = diagnostic(doc, r.line, r.column, "error", r.message);
    if (d) diagnostics.push(d);
    messages.push({ kind: "error", text: r.message, line: r.line, column: r.column });
  }
  for (const w of reading.warnings) {
    const d = diagnostic(doc, w.line, w.column, "warning", w.message);
    if (d) diagnostics.push(d);
    messages.push({ kind: "warning", text: w.text, line: w.line, column: w.column });
  }
  for (const tract of reading.tracts)
    if (tract.declinationError) messages.push({ kind: "error", text: `Declination: ${tract.declinationError}` });
  view.dispatch(setDiagnostics(view.state, diagnostics), { effects: setReading.of(reading) });
  if (desk.reveal) revealFirstProblem(reading);
  const parts = {
    messages: [() => showMessages(messages), messages],
    calls: [() => showCalls(reading), reading.tracts.map((t) => [t.name, t.title, t.calls, t.ties, t.witnesses])],
    closure: [() => showClosure(reading), reading.tracts.map((t) => [t.name, t.title, t.closure, t.closureError, t.closureText, t.declinationLine])],
    suggestions: [() => showSuggestions(reading), reading.tracts.map((t) => [t.closure && t.closure.blunders, t.suggestions])],
    declination: [() => showDeclination(reading),
                  reading.tracts.map((t) => [t.declinationLine, t.declinationError, t.location, t.date])],
  };
  for (const [name, [draw, content]] of Object.entries(parts)) {
    const key = JSON.stringify(content);
    if (desk.shown[name] === key) continue;
    desk.shown[name] = key;
    draw();
  }
  if (!reading.tracts.length) plat.show(null);
}

// A file just opened is shown at its refusal, or else at its first warning, so that what the
// reader could not take is seen before anything else; or else from its beginning.
function revealFirstProblem(reading) {
  desk.reveal = false;
  const first = reading.refusal || reading.warnings[0];
  const at = first ? offsetOf(view.state.doc, first.line, first.column) : 0;
  view.dispatch({ effects: EditorView.scrollIntoView(at === null ? 0 : at, { y: first ? "center" : "start" }) });
}

function showMessages(messages) {
  const list = $("messages");
  list.replaceChildren();
  for (const m of messages) {
    const li = document.createElement("li");
    li.className = m.kind;
    li.textContent = m.text;
    if (m.line > 0)
      li.addEventListener("click", () => {
        const at = offsetOf(view.state.doc, m.line, m.column);
        if (at !== null) select(at, at);
      });
    list.append(li);
  }
}

function showCalls(reading) {
  const body = $("calls").tBodies[0];
  body.replaceChildren();
  reading.tracts.forEach((tract, t) => {
    if (reading.tracts.length > 1) {
      const row = body.insertRow();
      const cell = row.insertCell();
      cell.colSpan = 4;
      cell.innerHTML = "<strong></strong>";
      cell.firstChild.textContent = tract.name || tract.title || `Tract ${t + 1}`;
    }
    for (const tie of tract.ties)
      for (const call of tie.calls) addCallRow(body, `tie ${call.from}-${call.to}`, call.start, call.understood,
                                               `tie from ${tie.mark || "a mark"}`, null);
    for (const call of tract.calls)
      addCallRow(body, String(call.number), call.start, call.understood + (call.computed ? " (computed)" : ""),
                 call.remark, `${t}:${call.number}`);
    for (const w of tract.witnesses)
      addCallRow(body, `witness of ${w.corner}`, w.start, `${w.bearing} ${w.distance}`, w.what, null);
  });
}

function addCallRow(body, number, start, understood, remark, key) {
  const row = body.insertRow();
  for (const text of [number, start && start.line > 0 ? `${start.line}:${start.column}` : "", understood, remark])
    row.insertCell().textContent = text;
  if (key) {
    row.dataset.call = key;
    row.tabIndex = 0;
    row.addEventListener("click", () => choose(key));
    row.addEventListener("keydown", (e) => {
      if (e.key === "Enter" || e.key === " ") {
        e.preventDefault();
        choose(key);
      }
    });
    row.addEventListener("pointerenter", () => point(key));
    row.addEventListener("pointerleave", () => point(null));
  }
}

const feet = (n) => n.toLocaleString("en-US", { minimumFractionDigits: 2, maximumFractionDigits: 2 });

function showClosure(reading) {
  const box = $("closure");
  box.replaceChildren();
  const h = document.createElement("h2");
  h.textContent = "Closure";
  box.append(h);
  if (!reading.tracts.length) {
    box.append(paragraph("No closure: the description was not read."));
    return;
  }
  reading.tracts.forEach((tract, t) => {
    if (reading.tracts.length > 1) box.append(paragraph(tract.name || tract.title || `Tract ${t + 1}`, "strong"));
    const c = tract.closure;
    if (!c) {
      box.append(paragraph(`No closure: ${tract.closureError}`));
      return;
    }
    const unit = c.lengthUnit;
    const m = c.misclosure;
    const rows = [
      ["Precision", m.precision],
      ["Misclosure", m.length > 0 ? `${feet(m.length)} ${unit}, bearing ${m.bearing}` : `0.00 ${unit}`],
      ["North, east", `${feet(m.north)}, ${feet(m.east)} ${unit}`],
      ["Along the calls", `${feet(m.perimeter)} ${unit}`],
    ];
    if (c.accept)
      rows.push(["Verdict", `${c.accept.accepted ? "ACCEPT" : "REJECT"}: ${c.accept.accepted ? "meets" : "below"} the ${c.accept.precision} asked for`]);
    rows.push(["Area as described", areaText(c.area.described, unit)]);
    if (c.area.adjusted) rows.push(["Area as adjusted", areaText(c.area.adjusted, unit)]);
    rows.push(["Adjusted by", c.adjustment ? c.adjustment.name : `no adjustment: ${c.adjustmentError}`]);
    rows.push(["Declination", tract.declinationLine.replace(/^Declination: /, "")]);
    const dl = document.createElement("dl");
    for (const [name, value] of rows) {
      const dt = document.createElement("dt");
      dt.textContent = name;
      const dd = document.createElement("dd");
      dd.textContent = value;
      if (name === "Verdict") dd.className = c.accept.accepted ? "verdict-accept" : "verdict-reject";
      dl.append(dt, dd);
    }
    box.append(dl);
    const details = document.createElement("details");
    const summary = document.createElement("summary");
    summary.textContent = "The whole report, as quorbel2 close writes it";
    const pre = document.createElement("pre");
    pre.textContent = tract.closureText;
    details.append(summary, pre);
    box.append(details);
  });
}

// An area in acres and square feet, or with lengths in metres in hectares and square metres
// first.
function areaText(area, unit) {
  const imperial = `${area.acres.toFixed(4)} acres (${feet(area.sqft)} sq ft)`;
  return unit === "m" ? `${area.ha.toFixed(4)} ha (${feet(area.sqm)} m\u00B2), ${imperial}` : imperial;
}

function paragraph(text, tag) {
  const p = document.createElement("p");
  if (tag) {
    const inner = document.createElement(tag);
    inner.textContent = text;
    p.append(inner);
  } else p.textContent = text;
  return p;
}

function showSuggestions(reading) {
  const box = $("suggestions");
  box.replaceChildren();
  reading.tracts.forEach((tract) => {
    const c = tract.closure;
    if (!c || !c.blunders) return;
    const h = document.createElement("h2");
    h.textContent = "Which call is probably wrong";
    box.append(h);
    if (!tract.suggestions.length) box.append(paragraph("No single slip explains the misclosure."));
    for (const s of tract.suggestions) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = `${s.label} (${s.description})`;
      button.addEventListener("click", () => apply(s.replace));
      box.append(button);
    }
    const missing = c.blunders.missingCall;
    if (missing && missing.distance > 0)
      box.append(paragraph(`If a call was left out, it runs from ${missing.from} to ${missing.to} ${missing.bearing} ${feet(missing.distance)} ${c.lengthUnit}.`));
  });
}

// One edit of the text, one step of undo.
function apply(replace) {
  const doc = view.state.doc;
  const from = offsetOf(doc, replace.start.line, replace.start.column);
  const to = offsetOf(doc, replace.end.line, replace.end.column);
  if (from === null || to === null) return;
  view.dispatch({ changes: { from, to, insert: replace.text }, userEvent: "input.suggestion" });
  view.focus();
}

function showDeclination(reading) {
  const lines = reading.tracts.map((t) => t.declinationError ? `Not found: ${t.declinationError}` : t.declinationLine);
  $("declination").textContent = lines.length ? [...new Set(lines)].join("; ") : "";
  $("declination").className = reading.tracts.some((t) => t.declinationError) ? "error" : "";
  $("declinationHint").textContent = declinationHint(reading);
}

// What the declination still wants when the description gives only half of it: a place with
// no date, or a date with no place; empty when there is nothing to ask.
function declinationHint(reading) {
  if ($("declinationValue").value.trim()) return "";
  const entered = { place: Boolean($("at").value.trim()), date: Boolean($("date").value.trim()) };
  for (const tract of reading.tracts) {
    if (tract.declination || tract.declinationError) continue;
    if (tract.location && !tract.date && !entered.date)
      return `The description gives its place (${tract.location}) but no date: enter the date of the survey ` +
        "to turn its bearings by the declination of that day.";
    if (tract.date && !tract.location && !entered.place)
      return `The description gives its date (${tract.date}) but no place: enter the place (latitude, longitude) ` +
        "to turn its bearings by the declination there.";
  }
  return "";
}

// The call `key` ("tract:number") pointed at: marked in the text, on the plat and in the table.
function point(key) {
  if (desk.active === key) return;
  desk.active = key;
  view.dispatch({ effects: setActiveCall.of(key) });
  plat.mark(key);
  for (const row of $("calls").tBodies[0].rows) row.classList.toggle("active", row.dataset.call === key);
}

// The call `key` chosen: its text selected and shown.
function choose(key) {
  const range = callRange(view.state, key);
  if (range) select(range.from, range.to);
  point(key);
}

function select(from, to) {
  view.dispatch({ selection: EditorSelection.single(from, to), scrollIntoView: true });
  view.focus();
}

// The call under the cursor, for the plat.
const followCursor = EditorView.updateListener.of((update) => {
  if (update.docChanged) changed();
  if (!update.selectionSet || update.docChanged) return;
  const range = rangeAt(update.state, update.state.selection.main.head);
  point(range ? range.key : null);
});

const view = new EditorView({
  doc: EXAMPLE,
  extensions: [
    basicSetup,
    EditorView.lineWrapping,
    readingField,
    notesField,
    callHover,
    followCursor,
    EditorView.contentAttributes.of({ "aria-label": "Description" }),
  ],
  parent: $("editor"),
});
desk.text = () => view.state.doc.toString();
const plat = new PlatView($("plat"), {
  onPoint: (key) => point(key),
  onChoose: (key) => choose(key),
  describe: (key) => {
    const [t, number] = key.split(":").map(Number);
    const tract = desk.reading && desk.reading.tracts[t];
    const call = tract && tract.calls.find((c) => c.number === number);
    return call ? `Call ${call.number} (${call.from} to ${call.to}): ${call.understood}` : `Call ${number}`;
  },
});

desk.load = (name, text) => load(name, text);
function load(name, text) {
  desk.name = name;
  desk.reveal = true;
  view.dispatch({ changes: { from: 0, to: view.state.doc.length, insert: text } });
}

async function openFile(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  let text;
  try {
    text = new TextDecoder("utf-8", { fatal: true }).decode(bytes);
  } catch {
    text = new TextDecoder("windows-1252").decode(bytes);
    $("status").textContent = `${file.name} is not UTF-8: read as Windows-1252`;
  }
  load(file.name, text);
}

$("picker").addEventListener("change", (e) => {
  if (e.target.files[0]) openFile(e.target.files[0]);
  e.target.value = "";
});
const editorBox = $("editor");
editorBox.addEventListener("dragover", (e) => {
  e.preventDefault();
  editorBox.classList.add("dropping");
});
editorBox.addEventListener("dragleave", () => editorBox.classList.remove("dropping"));
editorBox.addEventListener("drop", (e) => {
  editorBox.classList.remove("dropping");
  const file = e.dataTransfer && e.dataTransfer.files[0];
  if (!file) return;
  e.preventDefault();
  e.stopPropagation();
  openFile(file);
}, true);

$("zoomIn").addEventListener("click", () => plat.zoom(1.25));
$("zoomOut").addEventListener("click", () => plat.zoom(0.8));
$("zoomFit").addEventListener("click", () => plat.fit());
$("zoomTract").addEventListener("click", () => plat.frame());
for (const id of OPTION_FIELDS) $(id).addEventListener("change", changed);

// The file name a Content-Disposition header gives: its UTF-8 filename* when it has one (a
// name with letters beyond ASCII), else the quoted filename.
function attachmentName(disposition) {
  const encoded = /filename\*=UTF-8''([^;\s]+)/i.exec(disposition);
  if (encoded) {
    try {
      return decodeURIComponent(encoded[1]);
    } catch {
      // a malformed filename*: the quoted name stands
    }
  }
  return (/filename="([^"]+)"/.exec(disposition) || [])[1];
}

async function download(row) {
  const message = $("downloadMessage");
  message.textContent = `Making ${row.label.replace(/^Download /, "")}\u2026`;
  message.className = "";
  const response = await post("/api/file", { description: view.state.doc.toString(), options: options(), format: row.key });
  if (!response.ok) {
    const answer = await response.json().catch(() => ({}));
    message.textContent = answer.error || `refused (${response.status})`;
    message.className = "error";
    return;
  }
  const name = attachmentName(response.headers.get("Content-Disposition") || "") || row.key;
  const url = URL.createObjectURL(await response.blob());
  const a = document.createElement("a");
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
  message.textContent = `${name} made.`;
}

async function start() {
  const formats = await (await fetch("/api/formats")).json();
  for (const unit of formats.units) $("units").add(new Option(`${unit.name} (${unit.key})`, unit.key));
  for (const a of formats.angles) $("angles").add(new Option(a, a));
  for (const m of formats.methods) $("method").add(new Option(m.name, m.key));
  for (const p of formats.papers) $("paper").add(new Option(p, p));
  for (const row of formats.downloads) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = row.label;
    button.addEventListener("click", () => download(row));
    $("downloads").append(button);
  }
  changed();
}

start();
