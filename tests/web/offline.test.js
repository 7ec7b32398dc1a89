// The browser build as an installable offline app, in headless Chromium at a phone's viewport:
// the manifest, the English first visit's download (at most 1.4 MB on the wire, gzip, the
// service worker's copies included, and neither the Arabic nor the Chinese face), then the
// server goes away, the page is reloaded from the service worker's cache and a merge is played;
// the saved game is in IndexedDB. A second build's files replace the first's at the next visit.
//   node offline.test.js     (after cmake --build --preset web)
"use strict";
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

const {execFileSync} = require("node:child_process");
const {SITE, CHROMIUM, CHROMIUM_ARGS, serve, Game, playFirstMerge} = require("./driver");

const BUILD_STEP = path.resolve(__dirname, "../../tools/web/build-service-worker.mjs");

const FIRST_VISIT_LIMIT = 1.4e6;  // bytes on the wire, everything of the English first visit

async function main() {
  assert.ok(fs.existsSync(path.join(SITE, "sw.js")),
            `no service worker in ${SITE}: cmake --preset web && cmake --build --preset web`);
  const manifest = JSON.parse(fs.readFileSync(path.join(SITE, "manifest.webmanifest"), "utf8"));
  assert.equal(manifest.orientation, "portrait");
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  for (const size of ["192x192", "512x512"])
    assert.ok(manifest.icons.some((i) => i.sizes === size && fs.existsSync(path.join(SITE, i.src))),
              `the manifest's ${size} icon`);
  assert.ok(manifest.icons.some((i) => i.purpose === "maskable"), "a maskable icon");

  // A copy of the site, which the test later rebuilds as a new version.
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "landmark-offline-"));
  const site = path.join(profile, "site");
  fs.cpSync(SITE, site, {recursive: true});
  let server = await serve({site});
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({executablePath: CHROMIUM, headless: "new",
                                          userDataDir: path.join(profile, "browser"),
                                          args: CHROMIUM_ARGS});
  const problems = [];
  try {
    const page = await browser.newPage();
    page.on("pageerror", (e) => problems.push(e.message));
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true,
                            hasTouch: true});
    const game = new Game(page);

    // The first visit, until the service worker holds the whole game.
    await game.open(url);
    assert.ok(await page.evaluate(async () => !!(await LM.offlineReady)),
              "the service worker was installed");
    assert.ok(await page.$('link[rel="manifest"]'), "the page links its manifest");
    const bytes = server.sent.reduce((sum, r) => sum + r.bytes, 0);
    const twice = server.sent.filter((r, i) =>
      server.sent.findIndex((o) => o.path === r.path && o.query === r.query) !== i);
    console.log(`English first visit: ${(bytes / 1e3).toFixed(0)} KB on the wire in ` +
                `${server.sent.length} answers (service worker included)`);
    assert.ok(bytes <= FIRST_VISIT_LIMIT, `${bytes} bytes on the first visit`);
    assert.deepEqual(twice.map((r) => r.path).filter((p) => p !== "index.html"), [],
                     "files downloaded twice (page and service worker)");
    const faces = server.sent.map((r) => r.path).filter((p) => /NotoSans(SC|Arabic)-(Regular|Bold)/.test(p));
    assert.deepEqual(faces, [], "the Arabic and Chinese faces on an English visit");

    // A theme's font file comes first in the page's faces once loaded (here a face of the site).
    await page.evaluate(() => LM.draw.themeFont("fonts/NotoSans-Bold.ttf"));
    await page.waitForFunction(() => LM.draw.family().startsWith("LMTheme,"), {timeout: 10000});

    // Off the network: the reload comes from the service worker, and the game plays.
    await server.offline();
    await game.open(url);
    await playFirstMerge(game);
    const saved = await game.saved();
    assert.ok(saved.highestUnitUnlocked >= 1 || Object.keys(saved).some((k) => /^unitStatus/.test(k)),
              "the merge is in the saved game");
    console.log("ok: offline after the first visit: reloaded and played a merge");

    // A new build changes one file. The next visit still plays the old build, and its service
    // worker fetches just what changed; the visit after that plays the new build, offline too.
    fs.appendFileSync(path.join(site, "landmark.js"), "\n// the next build\n");
    execFileSync(process.execPath, [BUILD_STEP, site]);
    const newVersion = JSON.parse(
      /self\.LM_FILES = (.*);/.exec(fs.readFileSync(path.join(site, "files.js"), "utf8"))[1])["landmark.js"];
    server = await serve({site, port: Number(new URL(url).port)});
    await game.open(url);
    const fetched = await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      for (let i = 0; i < 100 && !r.waiting; ++i) {  // the update check runs with the visit
        if (!r.installing) await r.update().catch(() => {});
        await new Promise((ok) => setTimeout(ok, 100));
      }
      return !!r.waiting;
    });
    assert.ok(fetched, "the new build's service worker installed");
    const updated = server.sent.filter((r) => r.query.startsWith("?v=")).map((r) => r.path);
    assert.deepEqual(updated.sort(), ["files.js", "landmark.js"],
                     "only the changed file (and the list of versions) is fetched");
    await page.close();  // the old build's page goes: the new worker takes over
    await server.offline();
    const next = await browser.newPage();
    next.on("pageerror", (e) => problems.push(e.message));
    await new Game(next).open(url);
    assert.equal(await next.evaluate(() => self.LM_FILES["landmark.js"]), newVersion,
                 "the next visit plays the new build");
    console.log("ok: a new build is fetched in the background and played at the next visit");
    assert.deepEqual(problems, [], "errors on the page");
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

main().catch((e) => { console.error(e); process.exit(1); });
