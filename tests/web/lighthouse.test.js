// Lighthouse (12.2.3, Debian's Chromium) on the served browser build at a phone's viewport (its
// mobile emulation and default throttling), one run: prints the performance and best-practices
// scores and LCP, TBT and CLS, and fails below performance 90.
//   node lighthouse.test.js [--json FILE]     (after cmake --build --preset web; about a minute)
"use strict";
const assert = require("node:assert/strict");
const {execFile} = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const {CHROMIUM, serve} = require("./driver");

const LIGHTHOUSE = path.join(__dirname, "node_modules/lighthouse/cli/index.js");
const PERFORMANCE_FLOOR = 0.9;
const jsonArg = process.argv.indexOf("--json");

async function main() {
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "landmark-lighthouse-"));
  const report = path.join(out, "report.json");
  const root = process.getuid && process.getuid() === 0;
  const flags = ["--headless=new", "--disable-gpu", "--disable-background-networking",
                 "--disable-component-update", "--no-first-run",
                 ...(root ? ["--no-sandbox"] : [])];
  try {
    await new Promise((ok, bad) => execFile(process.execPath, [
      LIGHTHOUSE, url, `--chrome-flags=${flags.join(" ")}`,
      "--only-categories=performance,best-practices", "--output=json",
      `--output-path=${report}`, "--quiet"],
      {env: {...process.env, CHROME_PATH: CHROMIUM}, timeout: 240000},
      (err, stdout, stderr) => err ? bad(new Error(`${err.message}\n${stderr}`)) : ok()));
    const r = JSON.parse(fs.readFileSync(report, "utf8"));
    if (jsonArg > 0) fs.copyFileSync(report, process.argv[jsonArg + 1]);
    const score = (c) => Math.round(r.categories[c].score * 100);
    const audit = (a) => r.audits[a].numericValue;
    console.log(`Lighthouse ${r.lighthouseVersion}, ${r.configSettings.formFactor}: ` +
                `performance ${score("performance")}, best practices ${score("best-practices")}; ` +
                `LCP ${(audit("largest-contentful-paint") / 1000).toFixed(2)} s, ` +
                `TBT ${audit("total-blocking-time").toFixed(0)} ms, ` +
                `CLS ${audit("cumulative-layout-shift").toFixed(3)}, ` +
                `FCP ${(audit("first-contentful-paint") / 1000).toFixed(2)} s, ` +
                `speed index ${(audit("speed-index") / 1000).toFixed(2)} s`);
    for (const a of Object.values(r.audits))
      if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode !== "informative" &&
          a.scoreDisplayMode !== "notApplicable")
        console.log(`  below 0.9: ${a.id} (${a.score}) ${a.displayValue || ""}`);
    assert.ok(r.categories.performance.score >= PERFORMANCE_FLOOR,
              `performance ${score("performance")} is below ${PERFORMANCE_FLOOR * 100}`);
    console.log(`ok: performance at least ${PERFORMANCE_FLOOR * 100}`);
  } finally {
    server.close();
    fs.rmSync(out, {recursive: true, force: true});
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
