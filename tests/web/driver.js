// What the browser tests share: a server for the site (gzip, caching as a real host would do
// it, a record of what it sent, and a way to take it off the network) and the game driven by
// touch through LM.describe.
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");

const SITE = path.resolve(__dirname, "../../build/web/site");
const TEST_SITE = path.resolve(__dirname, "../../build/web/site-tests");
const CHROMIUM = process.env.CHROMIUM || "/usr/bin/chromium";
const TYPES = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
               ".svg": "image/svg+xml", ".ttf": "font/ttf", ".mp3": "audio/mpeg",
               ".png": "image/png", ".webmanifest": "application/manifest+json",
               ".data": "application/octet-stream"};
const COMPRESSED = new Set([".mp3", ".png"]);  // sent as they are

// Serves the site at / and the test pages at /tests/: gzip where it helps, the versioned
// addresses (?v=...) as never changing, the rest to be asked again each time. `sent` lists
// every answer (path and bytes on the wire); `offline()` closes the server and its connections.
function serve({site = SITE, port = 0} = {}) {
  const sent = [];
  const gzipped = new Map();
  const sockets = new Set();
  const server = http.createServer((req, res) => {
    const address = new URL(req.url, "http://x");
    let rel = decodeURIComponent(address.pathname).replace(/^\/+/, "");
    let root = site;
    if (rel.startsWith("tests/")) { root = TEST_SITE; rel = rel.slice(6); }
    const file = path.resolve(root, rel || "index.html");
    if (!file.startsWith(root + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, body) => {
      if (err) { res.writeHead(404).end(); return; }
      const ext = path.extname(file);
      const headers = {"Content-Type": TYPES[ext] || "application/octet-stream",
                       "Cache-Control": address.searchParams.has("v")
                         ? "public, max-age=31536000, immutable" : "no-cache"};
      if (!COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        const key = `${file}|${body.length}`;
        if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, {level: 9}));
        body = gzipped.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      sent.push({path: rel || "index.html", query: address.search, bytes: body.length});
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  server.on("connection", (s) => { sockets.add(s); s.on("close", () => sockets.delete(s)); });
  server.sent = sent;
  server.offline = () => new Promise((ok) => {
    server.close(() => ok());
    for (const s of sockets) s.destroy();
  });
  return new Promise((ok) => server.listen(port, "127.0.0.1", () => ok(server)));
}

// Chromium's flags for these tests (as root it cannot keep its sandbox).
const CHROMIUM_ARGS = [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
                       "--autoplay-policy=no-user-gesture-required",
                       "--disable-background-networking", "--disable-component-update",
                       "--no-first-run"];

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


// The first tutorial up to its merge: consent, the hint's crate, the crate button's crate, the
// drag of one monument onto the other. Returns once the first unlock is announced.
async function playFirstMerge(game) {
  if ((await game.describe("PXConsentPopUp"))?.active) await game.tap("Button_Accept");
  await game.panel(["Tut1_Panel_0"]);
  const first = await game.slotAt("Tutorial_HintSlot");
  await game.tap("Tutorial_HintSlot");
  await game.panel(["Tut1_Panel_1"]);
  await game.tap("Button_Box");
  await game.panel(["Tut1_Panel_2"]);
  const second = await game.slotAt("Canvas_Tutorial/Tut1_Panel_2/Hand");  // points at it
  assert.notEqual(second, first);
  await game.tap(second);
  await game.drag(second, first);
  await game.until("the first unlock's announcement",
                   async () => (await game.describe("NewUnit"))?.active);
  return {first, second};
}

module.exports = {SITE, TEST_SITE, CHROMIUM, CHROMIUM_ARGS, serve, sleep, Game, playFirstMerge};
