// The browser build played in headless Chromium at a phone's viewport with touch: the first
// tutorial by taps and a drag, then a reload that must find the saved game as it was; the
// preference store's typed cases against IndexedDB; and (with --shots) screenshots at two
// phone sizes and a tablet's. Serves build/web/site itself on a free port.
//   node play.test.js [--shots DIR]     (after cmake --build --preset web)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const SITE = path.resolve(__dirname, "../../build/web/site");
const TEST_SITE = path.resolve(__dirname, "../../build/web/site-tests");
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const shotsArg = process.argv.indexOf("--shots");
const SHOTS = shotsArg > 0 ? process.argv[shotsArg + 1] : null;
const TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".svg": "image/svg+xml", ".ttf": "font/ttf", ".mp3": "audio/mpeg",
               ".data": "application/octet-stream"};

// Serves the site at / and the test pages at /tests/.
function serve() {
  const server = http.createServer((req, res) => {
    let rel = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "");
    let root = SITE;
    if (rel.startsWith("tests/")) { root = TEST_SITE; rel = rel.slice(6); }
    const file = path.resolve(root, rel || "index.html");
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, {"Content-Type": TYPES[path.extname(file)] || "application/octet-stream"});
      res.end(body);
    });
  });
  return new Promise((ok) => server.listen(0, "127.0.0.1", () => ok(server)));
}

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

class Game {
  constructor(page) { this.page = page; }
  async open(url) {
    const started = Date.now();
    await this.page.goto(url, {waitUntil: "load"});
    await this.page.waitForFunction("window.lmReady === true", {timeout: 20000});
    return {wallMs: Date.now() - started, firstFrameMs: await this.page.evaluate("LM.firstFrameMs")};
  }
  // By name, by full path, or as "Named/Descendant": an active descendant of a named object.
  async describe(p) {
    const find = (q) => this.page.evaluate((q) => LM.describe(q), q);
    const d = await find(p);
    const slash = p.indexOf("/");
    if (d || slash < 0) return d;
    const from = await find(p.slice(0, slash)), name = p.slice(slash + 1);
    const queue = from ? [from] : [];
    while (queue.length) {
      const o = queue.shift();
      for (const c of o.children) {
        const child = await find(`${o.path}/${c}`);
        if (!child) continue;
        if (c === name) return child;
        queue.push(child);
      }
    }
    return null;
  }
  async children(p) { const d = await this.describe(p); return d ? d.children : []; }
  // Waits (up to 10 s: a loaded machine is slow) until `check` holds; fails with `what`.
  async until(what, check) {
    for (const end = Date.now() + 10000; Date.now() < end; await sleep(100))
      if (await check()) return;
    assert.fail(`timed out waiting for ${what}`);
  }
  async panel(names) {
    const want = JSON.stringify(names);
    await this.until(`the tutorial's panels ${want}`,
                     async () => JSON.stringify(await this.children("Canvas_Tutorial")) === want);
  }
  async centre(p) {
    const d = await this.describe(p);
    assert.ok(d && d.active, `${p} is not on the screen`);
    return [d.x + d.width / 2, d.y + d.height / 2];
  }
  async tap(p) {
    await this.page.touchscreen.tap(...(await this.centre(p)));
    await sleep(700);  // the game's short animations
  }
  async drag(from, to) {
    const [x0, y0] = await this.centre(from), [x1, y1] = await this.centre(to);
    await this.page.touchscreen.touchStart(x0, y0);
    for (let i = 1; i <= 12; ++i) {
      await this.page.touchscreen.touchMove(x0 + (x1 - x0) * i / 12, y0 + (y1 - y0) * i / 12);
      await sleep(16);
    }
    await this.page.touchscreen.touchEnd();
    await sleep(700);
  }
  // The saved game as IndexedDB holds it once every commit so far is durable.
  async saved() {
    return this.page.evaluate(async () => {
      await LM.store.idle();
      return new Promise((ok, bad) => {
        const req = indexedDB.open("landmark-merge", 1);
        req.onsuccess = () => {
          const os = req.result.transaction("prefs").objectStore("prefs");
          const keys = os.getAllKeys(), values = os.getAll();
          values.onsuccess = () => {
            const out = {};
            keys.result.forEach((k, i) => {
              const v = values.result[i].v;
              out[k] = v instanceof Uint8Array ? new TextDecoder().decode(v) : v;
            });
            req.result.close();
            ok(out);
          };
        };
        req.onerror = () => bad(req.error);
      });
    });
  }
  // The board's slot under an object's centre (the tutorial's hint and hand point at slots).
  async slotAt(p) {
    const [x, y] = await this.centre(p);
    for (let n = 1; n <= 40; ++n) {
      const d = await this.describe(`GridSlot - (${n})`);
      if (d && d.active && x >= d.x && x <= d.x + d.width && y >= d.y && y <= d.y + d.height)
        return `GridSlot - (${n})`;
    }
    assert.fail(`no slot under ${p}`);
  }
}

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
    args: ["--no-sandbox", "--autoplay-policy=no-user-gesture-required"]});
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

    // A first start asks for consent before anything else.
    if ((await game.describe("PXConsentPopUp"))?.active) await game.tap("Button_Accept");
    await game.panel(["Tut1_Panel_0"]);

    // Step 1: the hint over the first crate opens it.
    const first = await game.slotAt("Tutorial_HintSlot");
    await game.tap("Tutorial_HintSlot");
    await game.panel(["Tut1_Panel_1"]);

    // Step 2: the crate button drops the second crate; step 3: open it, merge the two.
    await game.tap("Button_Box");
    await game.panel(["Tut1_Panel_2"]);
    const second = await game.slotAt("Canvas_Tutorial/Tut1_Panel_2/Hand");  // points at it
    assert.notEqual(second, first);
    await game.tap(second);
    await game.drag(second, first);
    await game.until("the first unlock's announcement",
                     async () => (await game.describe("NewUnit"))?.active);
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
