// The browser build without a pointer and without sight, in headless Chromium: axe-core finds
// no violation on the consent question, the board, the store and a dialog; the first tutorial
// and its merge are played by keys only (the consent answered, the tutorial's crate, the crate
// button, the merge, the announcement closed), the live region says the merge and the
// tutorial's instructions in the player's language, and the hidden DOM mirror shows the board
// as a grid of labelled cells whose focus follows the game's focus ring.
//   node a11y.test.js     (after cmake --build --preset web)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const {SITE, CHROMIUM, CHROMIUM_ARGS, serve, sleep} = require("./driver");

const AXE = require.resolve("axe-core/axe.min.js");

class Player {
  constructor(page) { this.page = page; }
  async until(what, check, ms = 10000) {
    for (const end = Date.now() + ms; Date.now() < end; await sleep(100))
      if (await check()) return;
    assert.fail(`timed out waiting for ${what}`);
  }
  // The game's description of the mirror (what the page was last given or would be now).
  async mirror() {
    return this.page.evaluate(() => {
      const out = Module._lm_a11y_describe();
      const m = JSON.parse(Module.UTF8ToString(out));
      Module._free(out);
      return m;
    });
  }
  async focus() { return (await this.mirror()).focus; }
  async key(name, shift = false) {
    const key = name === "Space" ? " " : name;
    if (shift) await this.page.keyboard.down("Shift");
    await this.page.keyboard.press(key);
    if (shift) await this.page.keyboard.up("Shift");
    await sleep(120);
  }
  async describe(p) { return this.page.evaluate((p) => LM.describe(p), p); }
  async active(p) { const d = await this.describe(p); return !!(d && d.active); }
  // Tab until the focus is on an object whose path ends with `end` (or, for "GridSlot", on the
  // board).
  async tabTo(end) {
    for (let i = 0; i < 30; ++i) {
      await this.key("Tab");
      const f = (await this.focus()) || "";
      if (f.endsWith(end) || (end === "GridSlot" && f.includes("GridSlot"))) return f;
    }
    assert.fail(`Tab never reached ${end}`);
  }
  // With the focus on the board: the arrow keys towards slot n.
  async arrowsTo(n) {
    const target = `GridSlot - (${n})`;
    const to = await this.describe(target);
    for (let i = 0; i < 20; ++i) {
      const f = await this.focus();
      if (f.endsWith(target)) return;
      const from = await this.describe(f);
      const dx = (to.x + to.width / 2) - (from.x + from.width / 2);
      const dy = (to.y + to.height / 2) - (from.y + from.height / 2);  // page y grows down
      await this.key(Math.abs(dx) > Math.abs(dy) ? (dx > 0 ? "ArrowRight" : "ArrowLeft")
                                                 : (dy > 0 ? "ArrowDown" : "ArrowUp"));
    }
    assert.fail(`the arrows never reached ${target}`);
  }
  slotsOf(m, kind) {
    const out = [];
    for (const row of m.grid)
      for (const c of row) if (kind.test(c.label)) out.push(Number(/\((\d+)\)$/.exec(c.path)[1]));
    return out;
  }
  async said() { return this.page.evaluate(() => LM.a11y.said()); }
  async axe(what) {
    await sleep(400);  // the mirror is refreshed four times a second
    if (!(await this.page.evaluate(() => typeof axe !== "undefined")))
      await this.page.addScriptTag({path: AXE});
    const result = await this.page.evaluate(() => axe.run(document));
    const found = result.violations.map(
        (v) => `${v.id} (${v.impact}): ${v.help}\n    ${v.nodes.map((n) => n.html).join("\n    ")}`);
    assert.deepEqual(found, [], `axe on ${what}`);
    console.log(`ok: axe finds no violation on ${what} (${result.passes.length} rules passed)`);
  }
}

async function main() {
  assert.ok(fs.existsSync(path.join(SITE, "index.html")),
            `no browser build in ${SITE}: cmake --preset web && cmake --build --preset web`);
  const server = await serve();
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "landmark-a11y-"));
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM, headless: "new", userDataDir: profile,
    args: CHROMIUM_ARGS});
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => problems.push(e.message));
    page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2});
    const p = new Player(page);
    await page.goto(url, {waitUntil: "load"});
    await page.waitForFunction("window.lmReady === true", {timeout: 20000});
    await page.bringToFront();

    // The consent question, answered by keys.
    await p.until("the consent question", () => p.active("PXConsentPopUp"));
    await p.until("the mirror", async () => (await p.mirror()).controls.length > 0);
    await p.axe("the consent question");
    await p.tabTo("Button_Accept");
    await p.key("Enter");
    await p.until("the first tutorial", () => p.active("Tut1_Panel_0"));

    // Step 1: the hint over the crate; its instruction now names the key.
    assert.match(await p.tabTo("Tutorial_HintSlot"), /Tutorial_HintSlot$/);
    await p.until("the keys' instruction", async () =>
        (await p.said()).some((a) => /PRESS ENTER TO OPEN IT/.test(a.text)));
    await p.key("Enter");
    await p.until("the second step", () => p.active("Tut1_Panel_1"));

    // Step 2: the crate button, the one control in the spotlight, has the focus already.
    await p.until("the focus on the crate button",
                  async () => ((await p.focus()) || "").endsWith("Button_Box"));
    await p.key("Space");
    await p.until("the third step", () => p.active("Tut1_Panel_2"));

    // Step 3: open the new crate, carry the first item onto it.
    await p.tabTo("GridSlot");
    let m = await p.mirror();
    assert.ok(m.grid.length >= 2, "the board is a grid of rows");
    const crate = p.slotsOf(m, /crate$/i)[0], item = p.slotsOf(m, /level 1/)[0];
    assert.ok(crate && item, JSON.stringify(m.grid));
    await p.arrowsTo(crate);
    await p.key("Enter");
    await p.until("the second item", async () => p.slotsOf(await p.mirror(), /level 1/).length === 2);
    await p.axe("the board");
    await p.arrowsTo(item);
    await p.key("Enter");  // picked up
    await p.arrowsTo(crate);
    await p.key("Enter");  // dropped: the merge
    await p.until("the announcement", () => p.active("NewUnit"));
    await p.until("the merge said", async () => (await p.said()).some(
        (a) => a.text === "Merged into The Little Mermaid, new monument!" && a.lang === "en"));
    await p.until("the dialog in the mirror", async () => !!(await p.mirror()).dialog);
    assert.ok(await page.$("[role=dialog] h2"), "the dialog has its title");
    await p.axe("a dialog (the new monument)");
    await p.key("Escape");
    await p.until("the last panel", async () => (await p.describe("Canvas_Tutorial")).children.length === 1 &&
                                              !(await p.active("NewUnit")));
    await p.tabTo("Button_Next");
    await p.key("Enter");
    await p.until("the end of the first tutorial",
                  async () => (await p.describe("Canvas_Tutorial")).children.length === 0);

    // The DOM's focus is on the element of the ring's object.
    await p.tabTo("GridSlot");
    await sleep(400);
    const domFocus = await page.evaluate(() => document.activeElement.getAttribute("data-path"));
    assert.equal(domFocus, await p.focus(), "the DOM's focus follows the ring");
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute("role")), "gridcell");

    // The store, by keys: coins from the settings' testers' buttons bring the second tutorial,
    // whose step opens the store.
    await p.tabTo("Button_Settings");
    await p.key("Enter");
    await p.until("the settings", () => p.active("Settings"));
    await p.tabTo("Toggle_DebugButtons");
    await p.key("Enter");
    await p.tabTo("Button_AddCoins");
    await p.key("Enter");
    await p.key("Escape");
    await p.until("the second tutorial", () => p.active("Tut2_Panel_0"));
    await p.tabTo("Button_Next");
    await p.key("Enter");
    await p.until("its store step", () => p.active("Tut2_Panel_1"));
    await p.tabTo("Button_Next");
    await p.key("Enter");
    await p.until("the store", () => p.active("Store"));
    await p.axe("the store");

    assert.deepEqual(problems, [], "errors on the page");
    console.log("ok: the first tutorial and its merge played by keys only, announced in the live region");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
