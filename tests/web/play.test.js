// The browser build played in headless Chromium at a phone's viewport with touch: the first
// tutorial by taps and a drag, then a reload that must find the saved game as it was; the
// preference store's typed cases against IndexedDB; and (with --shots) screenshots at two
// phone sizes and a tablet's. Serves build/web/site itself on a free port.
//   node play.test.js [--shots DIR]     (after cmake --build --preset web)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const {SITE, CHROMIUM, CHROMIUM_ARGS, serve, sleep, Game, playFirstMerge} = require("./driver");

const shotsArg = process.argv.indexOf("--shots");
const SHOTS = shotsArg > 0 ? process.argv[shotsArg + 1] : null;

// The preference store's typed cases against the IndexedDB store: each case written in one page
// load and read back in the next (build/web/site-tests, from landmark-web-store-test).
async function storeContract(browser, url) {
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  const run = async (index, phase) => {
    lines.length = 0;
    await page.goto(`${url}store.html?case=${index}&phase=${phase}`, {waitUntil: "load"});
    await page.waitForFunction("LM.test && LM.test.result", {timeout: 20000});
    const result = await page.evaluate("LM.test.result");
    assert.equal(result.failed, 0, `case ${index}, ${phase}:\n${lines.join("\n")}`);
    assert.equal(result.failedStore, false, `case ${index}, ${phase}: IndexedDB refused`);
    return result.cases;
  };
  let cases = 1;
  for (let i = 0; i < cases; ++i) {
    cases = await run(i, "write");
    await run(i, "reopen");
  }
  await page.close();
  return cases;
}

async function main() {
  assert.ok(fs.existsSync(path.join(SITE, "index.html")),
            `no browser build in ${SITE}: cmake --preset web && cmake --build --preset web`);
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "landmark-web-"));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: "new", userDataDir: profile,
    args: CHROMIUM_ARGS});
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => problems.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                            hasTouch: true});
    const game = new Game(page);
    const start = await game.open(url);
    console.log(`first frame ${start.firstFrameMs.toFixed(0)} ms after navigation ` +
                `(${start.wallMs} ms until the test saw it)`);

    await playFirstMerge(game);
    await game.tap("NewUnit/Button_Okay");
    await game.until("the tutorial's last panel",
                     async () => (await game.children("Canvas_Tutorial")).length === 1 &&
                                 !(await game.children("Canvas_Tutorial"))[0].endsWith("_2"));
    const last = await game.children("Canvas_Tutorial");
    assert.equal(last.length, 1);
    assert.match(last[0], /^Tut1_Panel_/);
    await game.tap(`${last[0]}/Button_Next`);
    await game.panel([]);

    const before = await game.saved();
    assert.equal(before.TUT_1_COMPLETE, 1, "the finished tutorial is saved");
    if (SHOTS) await page.screenshot({path: path.join(SHOTS, "web-before-reload.png")});

    // The reload finds the saved game as it was: every key, and the board's records.
    await game.open(url);
    const after = await game.saved();
    for (const [key, value] of Object.entries(before))
      if (/^slot|^TUT_|^highestUnit|^unitStatus/.test(key))
        assert.deepEqual(after[key], value, `${key} after the reload`);
    assert.ok(!(await game.children("Canvas_Tutorial")).includes("Tut1_Panel_0"),
              "the first tutorial does not start again");
    if (SHOTS) await page.screenshot({path: path.join(SHOTS, "web-after-reload.png")});

    // The same saved game at other screen sizes (screenshots to look at).
    if (SHOTS)
      for (const [w, h, dpr] of [[390, 844, 3], [412, 915, 2.625], [820, 1180, 2]]) {
        await page.setViewport({width: w, height: h, deviceScaleFactor: dpr, isMobile: true,
                                hasTouch: true});
        await sleep(800);
        await page.screenshot({path: path.join(SHOTS, `web-${w}x${h}.png`)});
      }
    assert.deepEqual(problems, [], "errors on the page");
    console.log("ok: the first tutorial played by touch, the saved game found again after a reload");
    const cases = await storeContract(browser, `${url}tests/`);
    console.log(`ok: the store's ${cases} typed cases against IndexedDB, each read back after a reload`);
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
