// The built program's `quorbel2 serve --port 0` as a child process, with the address, port and
// token it prints, for the browser test and the load benchmark.
import { spawn } from "node:child_process";

export function startDesk(binary) {
  const desk = spawn(binary, ["serve", "--port", "0"], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let printed = "";
    desk.stdout.on("data", (data) => {
      printed += data;
      const match = /http:\/\/127\.0\.0\.1:(\d+)\/\?token=([0-9a-f]+)/.exec(printed);
      if (match) resolve({ desk, address: match[0], port: Number(match[1]), token: match[2] });
    });
    desk.on("exit", () => reject(new Error(`quorbel2 serve ended: ${printed}`)));
  });
}
