// The deed desk under load: REQUESTS requests of POST /api/read on a description of 100 calls
// over CONNECTIONS connections at once, against `quorbel2 serve`: first the reading as the page
// asks for it while the text is typed ("plat": false), then a tenth as many with the plat; each
// request of a text the desk has not seen (the description with a different number of spaces
// at its end, as typing makes it), then of the same text again (which the desk keeps). Every
// answer is checked against the first of its kind (the same calls, the same precision and
// suggestions, a plat or none), and the median and 99th percentile of the answer times are
// printed, with the load average of the machine. The goal is a 99th percentile under 20 ms for
// the reading of a new text.
//
// The connections are shared among up to four client threads: one thread of JavaScript
// reading 70 KB answers from 16 connections is itself the slowest part at a few thousand
// answers a second, and would time its own queue rather than the desk.
//   node bench/serve_load.mjs QUORBEL2_BINARY DESCRIPTION [REQUESTS] [CONNECTIONS]
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { Worker, isMainThread, parentPort, workerData } from "node:worker_threads";
import { startDesk } from "../web/test/desk_process.mjs";

// The body of one request: of a text not asked for before (`fresh`, the `made`-th), or of the
// same text each time.
function body(text, options, plat, fresh, made) {
  const described = fresh ? text + " ".repeat(1 + (made % 4000)) : text;
  return JSON.stringify(plat ? { description: described, options } : { description: described, options, plat: false });
}

function read(agent, port, token, body) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const request = http.request({
      agent, host: "127.0.0.1", port, path: "/api/read", method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json",
                 "Content-Length": Buffer.byteLength(body) },
    }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({
        status: response.statusCode,
        answer: Buffer.concat(parts).toString("utf8"),
        ms: Number(process.hrtime.bigint() - started) / 1e6,
      }));
    });
    request.on("error", reject);
    request.end(body);
  });
}

// What must be the same in every answer (an answer without the plat it was asked for is wrong).
function essence(answer) {
  const reading = JSON.parse(answer);
  const tract = reading.tracts[0];
  return JSON.stringify([tract.calls.length, tract.closure.misclosure.precision,
                         tract.suggestions.map((s) => s.label), Boolean(reading.plat && reading.plat.svg),
                         reading.platMissing]);
}

// One client thread: `connections` connections asking `count` requests in all; the texts
// numbered from `first` on, so that no two threads ask for one text.
async function client({ port, token, text, options, plat, fresh, count, connections, first, expected, firstAnswer }) {
  const agent = new http.Agent({ keepAlive: true, maxSockets: connections });
  const times = [];
  let wrong = 0, next = 0;
  async function connection() {
    while (next < count) {
      const made = first + next;
      next += 1;
      const { status, answer, ms } = await read(agent, port, token, body(text, options, plat, fresh, made));
      // The same bytes as the first answer are right, without the cost of reading them here;
      // others are read and compared.
      if (status !== 200 || (answer !== firstAnswer && essence(answer) !== expected)) wrong += 1;
      times.push(ms);
    }
  }
  await Promise.all(Array.from({ length: connections }, connection));
  agent.destroy();
  return { times, wrong };
}

if (!isMainThread) {
  client(workerData).then((result) => parentPort.postMessage(result));
} else {
  const [binary, description, requests = "2000", connections = "16"] = process.argv.slice(2);
  const total = Number(requests);
  const open = Number(connections);
  const text = fs.readFileSync(description, "utf8");
  const options = { name: path.basename(description) };
  const threads = Math.min(4, open);
  const { desk, port, token } = await startDesk(binary);
  let made = 0;
  async function load(plat, fresh, count) {
    const kind = `${plat ? "reading with its plat" : "reading"}, ${fresh ? "a new text each time" : "the same text"}`;
    const agent = new http.Agent({ keepAlive: true });
    const first = await read(agent, port, token, body(text, options, plat, fresh, made++));
    agent.destroy();
    const expected = first.status === 200 ? essence(first.answer) : null;
    const started = Date.now();
    const parts = Array.from({ length: threads }, (_, i) => {
      const share = Math.floor(count / threads) + (i < count % threads ? 1 : 0);
      const job = { port, token, text, options, plat, fresh, count: share, first: made,
                    connections: Math.floor(open / threads) + (i < open % threads ? 1 : 0),
                    expected, firstAnswer: first.answer };
      made += share;
      return new Promise((resolve, reject) => {
        const worker = new Worker(new URL(import.meta.url), { workerData: job });
        worker.once("message", resolve);
        worker.once("error", reject);
      });
    });
    const results = await Promise.all(parts);
    const seconds = (Date.now() - started) / 1000;
    const times = results.flatMap((r) => r.times).sort((a, b) => a - b);
    const wrong = results.reduce((sum, r) => sum + r.wrong, 0);
    const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
    console.log(`${kind}: ${times.length} requests over ${connections} connections (${threads} client threads) ` +
                `in ${seconds.toFixed(1)} s: median ${at(0.5)} ms, 99th percentile ${at(0.99)} ms, ` +
                `${wrong} wrong answers, load average ${os.loadavg()[0].toFixed(1)} (each: ${expected})`);
    return wrong;
  }
  try {
    let wrong = 0;
    for (const plat of [false, true])
      for (const fresh of [true, false]) wrong += await load(plat, fresh, plat ? Math.ceil(total / 10) : total);
    process.exitCode = wrong === 0 ? 0 : 1;
  } finally {
    desk.kill("SIGINT");
  }
}
