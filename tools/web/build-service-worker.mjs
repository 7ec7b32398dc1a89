// The browser build's last step: makes the site an installable offline app.
//   node build-service-worker.mjs SITE_DIR
// Every file the game loads gets a version from its contents (files.js maps each name to it;
// the page asks for NAME?v=VERSION), so a changed file has a new address and an unchanged one
// keeps its own: the browser's HTTP cache serves the service worker's first copy of what the
// page has just loaded, and a new build fetches only what changed. The service worker (Workbox,
// generateSW) precaches the site at those addresses; the Arabic and Chinese faces are large and
// are cached when first used instead. A new build installs in the background and takes over at
// the next visit.
import {createHash} from "node:crypto";
import {readFileSync, readdirSync, statSync, writeFileSync} from "node:fs";
import {join, relative, sep} from "node:path";
import {generateSW} from "workbox-build";

const site = process.argv[2];
if (!site) {
  console.error("usage: node build-service-worker.mjs SITE_DIR");
  process.exit(2);
}

// The faces loaded only when a text in their script is drawn (landmark.js, FONTS).
const LAZY = /^fonts\/NotoSans(SC|Arabic)-(Regular|Bold)\.ttf$/;
// Not part of the app: the service worker itself, the build's stamps, the test pages.
const SKIP = /^(sw\.js|files\.js|\.assets-stamp|.*\.map)$/;

function walk(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? walk(path) : [path];
  });
}
const version = (data) => createHash("sha256").update(data).digest("hex").slice(0, 12);

const files = {};
for (const path of walk(site)) {
  const name = relative(site, path).split(sep).join("/");
  if (!SKIP.test(name) && name !== "index.html") files[name] = version(readFileSync(path));
}
// files.js at a versioned address too, then the page's own references (its scripts, the
// manifest, the icons) at theirs.
const filesJs = "// The version of every file of this build (tools/web/build-service-worker.mjs).\n" +
                `self.LM_FILES = ${JSON.stringify(files)};\n`;
writeFileSync(join(site, "files.js"), filesJs);
const addresses = {...files, "files.js": version(filesJs)};
const indexPath = join(site, "index.html");
writeFileSync(indexPath, readFileSync(indexPath, "utf8").replace(
  /\b(src|href)="([^"?#]+)(\?v=[0-9a-f]+)?"/g,
  (all, attribute, name) => addresses[name] ? `${attribute}="${name}?v=${addresses[name]}"` : all));

const {count, size, warnings} = await generateSW({
  globDirectory: site,
  globPatterns: ["**/*"],
  // Not needed to play: the large Arabic and Chinese faces (cached when first used) and the
  // icons of the home screen (the browser keeps its own copy when it installs the app).
  globIgnores: ["sw.js", ".assets-stamp", "**/*.map", "icons/*.png",
                "fonts/NotoSansSC-Regular.ttf", "fonts/NotoSansSC-Bold.ttf",
                "fonts/NotoSansArabic-Regular.ttf", "fonts/NotoSansArabic-Bold.ttf"],
  swDest: join(site, "sw.js"),
  cacheId: "landmark-merge",
  mode: "production",
  sourcemap: false,
  inlineWorkboxRuntime: true,  // one file: nothing of Workbox is fetched by the page
  maximumFileSizeToCacheInBytes: 16 * 1024 * 1024,
  cleanupOutdatedCaches: true,
  // The page's own parameters do not make another page ("?remote=" names a service).
  ignoreURLParametersMatching: [/^utm_/, /^fbclid$/, /^remote$/],
  // Versioned addresses need no revision of their own: the old copy is dropped when a new
  // build no longer lists it. index.html keeps Workbox's revision.
  manifestTransforms: [async (entries) => ({
    manifest: entries.map((e) => addresses[e.url]
      ? {url: `${e.url}?v=${addresses[e.url]}`, revision: null, size: e.size}
      : e),
    warnings: [],
  })],
  runtimeCaching: [{
    urlPattern: ({url}) => LAZY.test(url.pathname.replace(/^.*?\/(fonts\/)/, "$1")),
    handler: "CacheFirst",
    options: {cacheName: "landmark-merge-fonts", expiration: {maxEntries: 8}},
  }],
});
for (const w of warnings) console.warn(w);
console.log(`service worker: ${count} files precached (${(size / 1e6).toFixed(2)} MB), ` +
            `${Object.keys(files).length} versioned`);
