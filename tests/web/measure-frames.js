// Measures the page at a phone's viewport (390×844 at 3×, touch) in headless Chromium: the time
// from navigation to the first drawn frame over several first visits (each in a fresh browser
// context: nothing cached, nothing stored), and then, on a running game, what a frame costs:
// frames run and drawn, the main thread's time per frame, the module's heap allocations per
// frame and the JavaScript bytes allocated per drawn frame (V8's sampling heap profiler,
// counting what minor and major collections freed too). Prints the figures and their medians.
// With --site DIR it measures another build's site folder (another checkout's build/web/site), to
// compare two builds on the same machine at the same time.
//   node measure-frames.js [--loads N] [--seconds S] [--site DIR]   (after cmake --build --preset web)
"use strict";
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const {CHROMIUM, CHROMIUM_ARGS, serve, sleep, Game} = require("./driver");

const arg = (name, fallback) => {
  const i = process.argv.indexOf(name);
  return i > 0 ? Number(process.argv[i + 1]) : fallback;
};
const LOADS = arg("--loads", 9), SECONDS = arg("--seconds", 4);
const siteArg = process.argv.indexOf("--site");
const VIEWPORT = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b), m = s.length >> 1;
  return s.length % 2 ? s[m] : (s[m - 1] + s[m]) / 2;
};

async function firstVisit(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(VIEWPORT);
    return await new Game(page).open(url);
  } finally {
    await context.close();
  }
}

// What a running game's frames cost over `seconds`: frames run and drawn, the main thread's time
// (Chromium's TaskDuration), the module's heap allocations and V8's sampled JavaScript bytes.
async function costs(page, cdp, seconds) {
  const counts = () => page.evaluate(() => ({frames: Module._lm_frame_count(0),
    drawn: Module._lm_frame_count(1), allocations: Module._lm_heap_allocations()}));
  const metric = async (name) =>
    (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === name).value;
  const before = await counts(), taskBefore = await metric("TaskDuration");
  await cdp.send("HeapProfiler.startSampling", {samplingInterval: 256,
    includeObjectsCollectedByMinorGC: true, includeObjectsCollectedByMajorGC: true});
  await sleep(seconds * 1000);
  const {profile} = await cdp.send("HeapProfiler.stopSampling");
  const after = await counts(), taskAfter = await metric("TaskDuration");
  const bytes = profile.samples.reduce((sum, s) => sum + s.size, 0);
  // Where the page's bytes were allocated, by function (the largest few).
  const byNode = new Map(), where = new Map();
  const walk = (n) => { byNode.set(n.id, n); n.children.forEach(walk); };
  walk(profile.head);
  for (const s of profile.samples) {
    const f = byNode.get(s.nodeId).callFrame;
    const k = `${f.functionName || "(anonymous)"} ${f.url.replace(/.*\//, "").replace(/\?.*/, "")}:${f.lineNumber + 1}`;
    where.set(k, (where.get(k) || 0) + s.size);
  }
  const frames = after.frames - before.frames, drawn = after.drawn - before.drawn;
  return {frames, drawn, taskMsPerFrame: (taskAfter - taskBefore) * 1000 / Math.max(1, frames),
          allocationsPerFrame: (after.allocations - before.allocations) / Math.max(1, frames),
          jsBytesPerDrawnFrame: drawn ? bytes / drawn : 0,
          jsBytesPerFrame: bytes / Math.max(1, frames),
          top: [...where].sort((a, b) => b[1] - a[1]).slice(0, 6)};
}

// A new game's frames: first on the consent question once it has settled (nothing moves, so
// nothing should be drawn or allocated), then on the first tutorial's first step (its pointing
// hand moves, so every frame is drawn), each from a second after it shows.
async function frameCosts(browser, url, seconds) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(VIEWPORT);
    const game = new Game(page);
    await game.open(url);
    const cdp = await page.createCDPSession();
    await cdp.send("Performance.enable");
    await cdp.send("HeapProfiler.enable");
    await sleep(1500);
    const still = await costs(page, cdp, seconds);
    if ((await game.describe("PXConsentPopUp"))?.active) await game.tap("Button_Accept");
    await game.panel(["Tut1_Panel_0"]);
    await sleep(1000);
    return {still, moving: await costs(page, cdp, seconds)};
  } finally {
    await context.close();
  }
}

const describe = (r) =>
  `frames ${r.frames}, drawn ${r.drawn}; main thread ${r.taskMsPerFrame.toFixed(2)} ms a frame; ` +
  `heap allocations ${r.allocationsPerFrame.toFixed(1)} a frame; JS ` +
  `${r.jsBytesPerDrawnFrame.toFixed(0)} bytes a drawn frame (${r.jsBytesPerFrame.toFixed(0)} a ` +
  `frame); most by ` + r.top.map(([k, v]) => `${k} ${(v / 1024).toFixed(0)} KB`).join(", ");

async function main() {
  const server = await serve(siteArg > 0 ? {site: path.resolve(process.argv[siteArg + 1])} : {});
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: "new",
                                          args: CHROMIUM_ARGS});
  try {
    console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
    const firsts = [];
    for (let i = 0; i < LOADS; ++i) firsts.push((await firstVisit(browser, url)).firstFrameMs);
    console.log(`first frame (ms after navigation, ${LOADS} first visits): ` +
                firsts.map((t) => t.toFixed(0)).join(" "));
    console.log(`FIRST FRAME MEDIAN ${median(firsts).toFixed(0)} ms`);
    if (SECONDS <= 0) return;
    const runs = [];
    for (let i = 0; i < 3; ++i) runs.push(await frameCosts(browser, url, SECONDS));
    for (const what of ["still", "moving"]) {
      for (const r of runs) console.log(`${what}: ${describe(r[what])}`);
      const m = (k) => median(runs.map((r) => r[what][k]));
      console.log(`${what.toUpperCase()} MEDIANS: main thread ${m("taskMsPerFrame").toFixed(2)} ms ` +
                  `a frame, heap allocations ${m("allocationsPerFrame").toFixed(1)} a frame, JS ` +
                  `${m("jsBytesPerDrawnFrame").toFixed(0)} bytes a drawn frame, ` +
                  `${m("jsBytesPerFrame").toFixed(0)} a frame`);
    }
    console.log(`load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")}`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
