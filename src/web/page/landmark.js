// The page's side of the browser build: what the module's EM_JS functions call (LM.draw, LM.store,
// LM.audio), the input and visibility events it is fed, and the start-up that loads the fonts
// and the saved game before the module runs.
"use strict";
const LM = (() => {
  // Every file at the address of its version (files.js, made by the build): a new build's
  // changed files have new addresses, the service worker keeps them for offline play.
  const FILES = self.LM_FILES || {};
  const url = (name) => FILES[name] ? `${name}?v=${FILES[name]}` : name;

  // The Latin faces load before the game starts. The Arabic and Chinese ones are large: the
  // browser loads them when a text of their script is first drawn (their unicode-range), or at
  // the start when that language is the player's. Until then the settings' own names of those
  // languages come from two small faces of just their letters ("labels"), which drop out of the
  // list once the full face is there (one face per word keeps the Arabic letters joined).
  const ARABIC = "U+0600-06FF, U+0750-077F, U+08A0-08FF, U+FB50-FDFF, U+FE70-FEFF";
  const CJK = "U+2E80-2FFF, U+3000-30FF, U+3100-31FF, U+3400-4DBF, U+4E00-9FFF, U+F900-FAFF, " +
              "U+FF00-FFEF";
  const FONTS = [
    {family: "LMLatin", files: ["NotoSans-Regular", "NotoSans-Bold"]},
    {family: "LMArabicLabels", files: ["NotoSansArabic-Labels"], labelsOf: "arabic"},
    {family: "LMArabic", files: ["NotoSansArabic-Regular", "NotoSansArabic-Bold"],
     range: ARABIC, script: "arabic"},
    {family: "LMCJKLabels", files: ["NotoSansSC-Labels"], labelsOf: "chinese"},
    {family: "LMCJK", files: ["NotoSansSC-Regular", "NotoSansSC-Bold"], range: CJK,
     script: "chinese"},
  ];
  const loadedScripts = new Set();
  let themeFont = null, themeLoaded = false;  // the theme's own font file (LM.draw.themeFont)
  let FAMILY = "";
  function chooseFamilies() {
    const names = FONTS.filter((f) => !loadedScripts.has(f.labelsOf)).map((f) => f.family);
    if (themeLoaded) names.unshift("LMTheme");
    FAMILY = names.join(", ") + ", sans-serif";
  }
  const fontOf = (bold, size) => `${bold ? 700 : 400} ${size}px ${FAMILY}`;
  chooseFamilies();
  const RTL = /[\u0590-\u08FF\uFB1D-\uFDFF\uFE70-\uFEFF]/;

  const lm = {
    firstFrameMs: null,  // since navigation start, when the first frame was drawn
    dirty: false,        // something arrived (a picture, a font): draw again even if unchanged
    url,
    offlineReady: null,  // resolves once the service worker holds the whole game
  };

  // ---- drawing ------------------------------------------------------------------------------
  // A drawn frame makes no garbage: colours, fonts and texts are made once and kept, the art is
  // drawn from bitmaps, and no arrays or strings are built per call.
  let canvas = null, ctx = null;
  // The current transform, kept in a typed array (a double kept in a variable would be a new
  // heap number at every change): its scale (canvas pixels per local unit, x and y), and, when
  // it neither rotates nor mirrors sideways (y runs up, as in the module's world), how a local
  // x maps to ma·x + me canvas pixels and a local y to md·y + mf.
  const M = new Float64Array(7);
  const SX = 0, SY = 1, UPRIGHT = 2, MA = 3, MD = 4, ME = 5, MF = 6;
  let frame = 0;  // drawn frames, counted by begin()
  let clipSaved = false;

  // Colours as the canvas names them, one string per colour (by its 24-bit value, then by its
  // alpha in thousandths: small-integer keys, which V8 keeps without allocating).
  const colours = new Map();
  const rgbOf = (r, g, b) =>
    (Math.round(r * 255) << 16) | (Math.round(g * 255) << 8) | Math.round(b * 255);
  function css(r, g, b, a) {
    const rgb = rgbOf(r, g, b), alpha = Math.round(Math.min(1, Math.max(0, a)) * 1000);
    let byAlpha = colours.get(rgb);
    if (byAlpha === undefined) {
      if (colours.size > 1024) colours.clear();
      byAlpha = new Map();
      colours.set(rgb, byAlpha);
    }
    let c = byAlpha.get(alpha);
    if (c === undefined) {
      if (byAlpha.size > 256) byAlpha.clear();
      c = `rgba(${rgb >> 16},${(rgb >> 8) & 255},${rgb & 255},${alpha / 1000})`;
      byAlpha.set(alpha, c);
    }
    return c;
  }

  // The art, by id (0 is "none"). The browser would rasterise an SVG on every drawImage: each
  // picture is drawn instead from bitmaps of it made at the sizes it is shown at (the longer
  // side rounded up to a step of a quarter octave, so an animated size reuses a few), and its
  // tinted copies beside them, found by a scan of the picture's few. When all bitmaps together
  // pass BITMAP_PIXELS they are dropped and made again as they are drawn.
  const pictures = [null];
  const BITMAP_PIXELS = 48 * 1024 * 1024, BITMAPS_EACH = 16;
  let bitmapPixels = 0;
  function sizeStep(need) {
    let size = 8;
    while (size < need && size < 2048) size = Math.ceil(size * 1.1892);  // 2^(1/4)
    return Math.min(size, 2048);
  }
  function find(list, w, h, corner, colour) {
    for (let i = 0; i < list.length; ++i) {
      const e = list[i];
      if (e.w === w && e.h === h && e.corner === corner && e.colour === colour) return e;
    }
    return null;
  }
  function forget(list) {
    for (const e of list) if (e.canvas) bitmapPixels -= e.w * e.h;
    list.length = 0;
  }
  // A new canvas of w×h for a picture's bitmaps, within the budget.
  function newBitmap(list, w, h) {
    if (list.length >= BITMAPS_EACH) forget(list);
    if (bitmapPixels + w * h > BITMAP_PIXELS)
      for (const q of pictures) if (q) { forget(q.bitmaps); forget(q.exact); }
    const c = document.createElement("canvas");
    c.width = w;
    c.height = h;
    bitmapPixels += w * h;
    return c;
  }
  // Multiplies what `t` holds by a colour, keeping its alpha (`plain` draws the untinted shape).
  function tintInto(t, w, h, rgb, r, g, b, plain) {
    if (rgb === 0xffffff) return;
    t.globalCompositeOperation = "multiply";
    t.fillStyle = css(r, g, b, 1);
    t.fillRect(0, 0, w, h);
    t.globalCompositeOperation = "destination-in";
    plain(t);
  }
  function bitmap(p, need, r, g, b) {
    const size = sizeStep(need), rgb = rgbOf(r, g, b);
    const k = size / Math.max(p.w, p.h);
    const w = Math.max(1, Math.round(p.w * k)), h = Math.max(1, Math.round(p.h * k));
    const found = find(p.bitmaps, w, h, 0, rgb);
    if (found) return found.canvas;
    if (rgb === 0xffffff && !mayRasterise()) return p.img;  // drawn from the SVG this time
    const plain = rgb === 0xffffff ? null : bitmap(p, need, 1, 1, 1);
    const c = newBitmap(p.bitmaps, w, h);
    const t = c.getContext("2d");
    if (plain) t.drawImage(plain, 0, 0, w, h);
    else t.drawImage(p.img, 0, 0, w, h);
    tintInto(t, w, h, rgb, r, g, b, (u) => u.drawImage(plain, 0, 0, w, h));
    p.bitmaps.push({w, h, corner: 0, colour: rgb, canvas: c});
    return c;
  }
  // Making bitmaps is rasterising: a frame does at most RASTER_MS of it (the first frame none),
  // so that the start and a new screen are not one long task; what is not made yet is drawn
  // from the SVG itself this time, which looks the same.
  const RASTER_MS = 4;
  let rasterUntil = 0;
  const mayRasterise = () => frame > 1 && performance.now() < rasterUntil;
  const widthOf = (p, src) => src === p.img ? p.w : src.width;
  const heightOf = (p, src) => src === p.img ? p.h : src.height;
  // The bitmap for drawing the whole picture at w×h local units (so at w·scaleX × h·scaleY
  // canvas pixels) without enlarging it.
  const bitmapFor = (p, w, h, r, g, b) =>
    bitmap(p, Math.max(w * M[SX] / p.w, h * M[SY] / p.h) * Math.max(p.w, p.h), r, g, b);

  function flip(y, h) { ctx.transform(1, 0, 0, -1, 0, 2 * y + h); }

  // Pictures that arrive while others are still loading are drawn together: the frame is drawn
  // again once the last has come, or ARRIVALS_MS after the first unseen one (a whole new frame
  // per picture would redraw the screen a score of times while the game starts).
  const ARRIVALS_MS = 150;
  let picturesLoading = 0, arrivalTimer = 0;
  function arrived() {
    --picturesLoading;
    if (picturesLoading === 0) {
      clearTimeout(arrivalTimer);
      arrivalTimer = 0;
      lm.dirty = true;
    } else if (!arrivalTimer) {
      arrivalTimer = setTimeout(() => { arrivalTimer = 0; lm.dirty = true; }, ARRIVALS_MS);
    }
  }

  // An upright draw of a whole picture, plain or nine-sliced, comes from a bitmap of exactly
  // the pixels it covers, put on whole pixels: a copy, without the filtering a scaled draw
  // costs. Such a bitmap is made for a size drawn in two frames (an animation passing through
  // sizes keeps to the scaled bitmaps above); a picture keeps at most BITMAPS_EACH of them.
  const at = new Int32Array(2);  // where exact() found the draw lands: x, y in canvas pixels
  function exact(p, x, y, w, h, r, g, b, border, nw, nh) {
    if (!M[UPRIGHT]) return null;
    const ma = M[MA], md = M[MD], me = M[ME], mf = M[MF];
    const left = Math.round(ma * x + me), top = Math.round(md * (y + h) + mf);
    const exactW = Math.round(ma * (x + w) + me) - left;
    const exactH = Math.round(md * y + mf) - top;
    at[0] = left;
    at[1] = top;
    if (exactW < 1 || exactH < 1 || exactW > 4096 || exactH > 4096) return null;
    const corner = border > 0 ? Math.round(Math.min(border * ma, exactW / 2, exactH / 2)) : 0;
    const rgb = rgbOf(r, g, b);
    const found = find(p.exact, exactW, exactH, corner, rgb);
    if (found) return found.canvas;
    const seen = find(p.seen, exactW, exactH, corner, rgb);  // with the frame that first drew it
    if (!seen) {
      if (p.seen.length >= 2 * BITMAPS_EACH) p.seen.shift();
      p.seen.push({w: exactW, h: exactH, corner, colour: rgb, frame});
      return null;
    }
    if (seen.frame === frame || !mayRasterise()) return null;
    const c = newBitmap(p.exact, exactW, exactH);
    const t = c.getContext("2d");
    const draw = border > 0
      ? (u) => slice(u, p, bitmapFor(p, nw, nh, 1, 1, 1), nw, corner, corner, 0, 0, exactW, exactH)
      : (u) => u.drawImage(p.img, 0, 0, exactW, exactH);
    draw(t);
    tintInto(t, exactW, exactH, rgb, r, g, b, draw);
    p.exact.push({w: exactW, h: exactH, corner, colour: rgb, canvas: c});
    return c;
  }

  // A nine-sliced picture into x, y, w, h of `t`: corners of `border` (in the art's units, nw
  // across) drawn `db` across, edges and middle stretched.
  function slice(t, p, src, nw, border, db, x, y, w, h) {
    const iw = widthOf(p, src), ih = heightOf(p, src), sb = border * iw / nw;
    db = Math.min(db, w / 2, h / 2);
    for (let i = 0; i < 3; ++i) {
      const sx0 = i === 0 ? 0 : i === 1 ? sb : iw - sb, sx1 = i === 0 ? sb : i === 1 ? iw - sb : iw;
      const dx0 = i === 0 ? x : i === 1 ? x + db : x + w - db;
      const dx1 = i === 0 ? x + db : i === 1 ? x + w - db : x + w;
      for (let j = 0; j < 3; ++j) {
        const sy0 = j === 0 ? 0 : j === 1 ? sb : ih - sb, sy1 = j === 0 ? sb : j === 1 ? ih - sb : ih;
        const dy0 = j === 0 ? y : j === 1 ? y + db : y + h - db;
        const dy1 = j === 0 ? y + db : j === 1 ? y + h - db : y + h;
        const sw = sx1 - sx0, sh = sy1 - sy0, dw = dx1 - dx0, dh = dy1 - dy0;
        if (sw > 0 && sh > 0 && dw > 0 && dh > 0) t.drawImage(src, sx0, sy0, sw, sh, dx0, dy0, dw, dh);
      }
    }
  }

  // ---- texts --------------------------------------------------------------------------------
  // The module hands over a text by the address and length of its bytes. A text is decoded,
  // laid out (its size chosen and its lines broken) and given its font once; the next frames
  // find it by its address and compare its bytes and its layout's inputs, which allocates
  // nothing. `generation` moves when a font arrives: every layout is made again.
  const texts = new Map();
  const shortTexts = new Map();  // the short forms, found by their address alike
  const layouts = new Map();  // shared layouts, by everything that shapes them
  const decoder = new TextDecoder();
  let generation = 0;
  const ALIGN = ["left", "center", "right"];
  function textAt(heap, ptr, len, texts) {
    let e = texts.get(ptr);
    if (e && e.bytes.length === len) {
      let same = true;
      for (let i = 0; i < len; ++i) if (heap[ptr + i] !== e.bytes[i]) { same = false; break; }
      if (same) return e;
    }
    if (!e) {
      if (texts.size > 4096) texts.clear();
      e = {bytes: null, text: "", rtl: false, layout: null, shortText: "",
           inputs: new Float64Array(11)};
      texts.set(ptr, e);
    }
    e.bytes = heap.slice(ptr, ptr + len);
    e.text = decoder.decode(e.bytes);
    e.rtl = RTL.test(e.text);
    e.layout = null;
    return e;
  }

  function wrapLines(text, width, wrap) {
    const out = [];
    for (const para of text.split("\n")) {
      if (!wrap || ctx.measureText(para).width <= width) { out.push(para); continue; }
      // Words, and the parts of a hyphenated word: a line may break after its hyphen.
      const words = [];
      for (const word of para.split(" "))
        word.split(/(?<=[^-]-)(?=[^-])/).forEach((part, i) => words.push({part, glued: i > 0}));
      let line = "";
      for (const {part, glued} of words) {
        const next = line ? line + (glued ? "" : " ") + part : part;
        if (line && ctx.measureText(next).width > width) { out.push(line); line = part; }
        else line = next;
      }
      out.push(line);
    }
    return out;
  }

  // The game's rule (platform/Text.h): the text at its size wrapped into its lines, else its
  // short form, else (best fit) the larger of their largest fitting sizes down to minSize, else
  // the short form (or the text) at minSize.
  function layout(text, shortText, bold, size, bestFit, minSize, maxSize, wrap, maxLines,
                  spacing, w, h) {
    const key = [text, shortText, bold, size, bestFit, minSize, maxSize, wrap, maxLines, spacing,
                 w.toFixed(1), h.toFixed(1)].join("\u0001");
    let l = layouts.get(key);
    if (l) return l;
    if (layouts.size > 4000) layouts.clear();
    const fits = (t, s) => {
      ctx.font = fontOf(bold, s);
      const lines = wrapLines(t, w, wrap);
      const widest = Math.max(...lines.map((x) => ctx.measureText(x).width));
      const many = wrap && maxLines > 0 && lines.length > maxLines;
      return {size: s, lines, font: "",
              ok: !many && widest <= w + 0.5 && lines.length * s * 1.18 * spacing <= h + 0.5};
    };
    const full = Math.max(1, bestFit ? maxSize : size);
    const smallest = bestFit ? Math.min(Math.max(1, minSize), full) : full;
    const forms = shortText && shortText !== text ? [text, shortText] : [text];
    for (const t of forms) {
      const f = fits(t, full);
      if (f.ok) { l = f; break; }
    }
    for (let i = 0; !l && smallest < full && i < forms.length; ++i) {
      let lo = smallest, hi = full - 1, best = null;
      while (lo <= hi) {  // the largest size that fits
        const mid = Math.ceil((lo + hi) / 2), f = fits(forms[i], mid);
        if (f.ok) { best = f; lo = mid + 1; } else hi = mid - 1;
      }
      if (best && (!l || best.size > l.size)) l = best;
    }
    if (!l) l = fits(forms[forms.length - 1], smallest);
    l.font = fontOf(bold, l.size);
    layouts.set(key, l);
    return l;
  }

  // The entry's layout for these inputs: kept while they and the fonts stay the same.
  function layoutOf(e, shortText, bold, size, bestFit, minSize, maxSize, wrap, maxLines, spacing,
                    w, h) {
    const k = e.inputs;
    w = Math.round(w * 10) / 10;
    h = Math.round(h * 10) / 10;
    if (e.layout && e.shortText === shortText && k[0] === generation && k[1] === bold &&
        k[2] === size && k[3] === bestFit && k[4] === minSize && k[5] === maxSize &&
        k[6] === wrap && k[7] === spacing && k[8] === w && k[9] === h && k[10] === maxLines)
      return e.layout;
    k[0] = generation; k[1] = bold; k[2] = size; k[3] = bestFit; k[4] = minSize;
    k[5] = maxSize; k[6] = wrap; k[7] = spacing; k[8] = w; k[9] = h; k[10] = maxLines;
    e.shortText = shortText;
    e.layout = layout(e.text, shortText, bold, size, bestFit, minSize, maxSize, wrap, maxLines,
                      spacing, w, h);
    return e.layout;
  }
  const fontsChanged = () => {
    layouts.clear();
    ++generation;
    lm.dirty = true;
  };

  lm.draw = {
    // The theme's font file (a path of the site, as the module's file system names it) comes
    // first once loaded; the other faces stay behind it for what it lacks.
    themeFont(file) {
      if (file === themeFont) return;
      themeFont = file;
      const face = new FontFace("LMTheme", `url(${url(file)})`);
      document.fonts.add(face);
      face.load().then(() => {
        themeLoaded = true;
        chooseFamilies();
        fontsChanged();
      }, () => console.warn(`no font ${file}`));
    },
    family: () => FAMILY,
    begin(w, h) {
      ++frame;
      rasterUntil = performance.now() + RASTER_MS;
      if (clipSaved) { ctx.restore(); clipSaved = false; }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = "#10152a";
      ctx.fillRect(0, 0, w, h);
    },
    clip(on, x, y, w, h) {
      if (clipSaved) { ctx.restore(); clipSaved = false; }
      if (!on) return;
      ctx.save();
      clipSaved = true;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
    transform(a, b, c, d, e, f) {
      ctx.setTransform(a, b, c, d, e, f);
      M[SX] = Math.sqrt(a * a + b * b);
      M[SY] = Math.sqrt(c * c + d * d);
      M[UPRIGHT] = b === 0 && c === 0 && a > 0 && d < 0 ? 1 : 0;
      M[MA] = a; M[MD] = d; M[ME] = e; M[MF] = f;
    },
    // A picture of the site; nw × nh its size in the art (an SVG may state none of its own).
    picture(url, nw, nh) {
      const img = new Image();
      const entry = {img, ok: false, failed: false, w: nw || 1, h: nh || 1, bitmaps: [],
                     exact: [], seen: []};
      img.onload = () => {
        if (img.naturalWidth > 0 && img.naturalHeight > 0) {
          entry.w = img.naturalWidth;
          entry.h = img.naturalHeight;
        }
        entry.ok = true;
        arrived();
      };
      img.onerror = () => { entry.failed = true; arrived(); console.warn("no picture " + url); };
      img.src = lm.url(url);
      ++picturesLoading;
      pictures.push(entry);
      return pictures.length - 1;
    },
    rect(x, y, w, h, r, g, b, a) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = css(r, g, b, a);
      ctx.fillRect(x, y, w, h);
    },
    image(id, x, y, w, h, r, g, b, a, type, method, fill, origin, clockwise, border, nw, nh,
          el, eb, er, et) {
      const p = pictures[id];
      if (type === 2) fill = Math.min(1, Math.max(0, fill));
      if (type === 2 && fill <= 0) return;
      if (!p || p.failed || !p.ok) {
        if (p && !p.failed) return;  // still loading
        ctx.globalAlpha = 1;
        ctx.fillStyle = css(r, g, b, a);
        if (type === 2 && method === 0) { if (origin === 1) x += w * (1 - fill); w *= fill; }
        if (type === 2 && method === 1) { if (origin !== 1) {} else y += h * (1 - fill); h *= fill; }
        if (p) {  // the art is missing: a soft rounded tile in the image's colour
          ctx.beginPath();
          ctx.roundRect ? ctx.roundRect(x, y, w, h, Math.min(w, h) * 0.2) : ctx.rect(x, y, w, h);
          ctx.fill();
        } else {
          ctx.fillRect(x, y, w, h);
        }
        return;
      }
      // A sliced picture's corners are drawn at the art's own size.
      const sliced = type === 1 && border > 0 && nw > 0;
      if ((type === 0 || sliced) && el === 0 && eb === 0 && er === 0 && et === 0) {
        const c = exact(p, x, y, w, h, r, g, b, sliced ? border : 0, nw, nh);
        if (c) {
          ctx.globalAlpha = a;
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.drawImage(c, at[0], at[1]);
          return;
        }
      }
      const src = sliced ? bitmapFor(p, nw, nh, r, g, b) : bitmapFor(p, w, h, r, g, b);
      const iw = widthOf(p, src), ih = heightOf(p, src);
      ctx.globalAlpha = a;
      if (type === 2 && method === 2 && fill < 0.999) {  // radial: clip to the swept pie
        const start = (Math.min(3, Math.max(0, origin)) - 1) * Math.PI / 2;  // from the top, clockwise
        const sweep = fill * 2 * Math.PI;
        const cx = x + w / 2, cy = y + h / 2, radius = Math.hypot(w, h);
        ctx.save();
        ctx.beginPath();
        ctx.moveTo(cx, cy);
        ctx.arc(cx, cy, radius, start, clockwise ? start - sweep : start + sweep, !!clockwise);
        ctx.closePath();
        ctx.clip();
        flip(y, h);
        ctx.drawImage(src, x, y, w, h);
        ctx.restore();
        return;
      }
      flip(y, h);
      if (sliced) {  // corners unscaled
        slice(ctx, p, src, nw, border, border, x, y, w, h);
      } else if (type === 2 && method === 0) {  // horizontal: from the left or the right
        const sw = iw * fill, dw = w * fill;
        if (origin === 1) ctx.drawImage(src, iw - sw, 0, sw, ih, x + w - dw, y, dw, h);
        else ctx.drawImage(src, 0, 0, sw, ih, x, y, dw, h);
      } else if (type === 2 && method === 1) {  // vertical: from the bottom or the top
        const sh = ih * fill, dh = h * fill;
        if (origin === 1) ctx.drawImage(src, 0, 0, iw, sh, x, y, w, dh);
        else ctx.drawImage(src, 0, ih - sh, iw, sh, x, y + h - dh, w, dh);
      } else if (el > 0 || eb > 0 || er > 0 || et > 0) {
        // Out to the page's edges (y runs down here): sideways with the picture's middle
        // column (a bar's ends are rounded), up and down with rows just inside its edge.
        const e = Math.max(1, Math.min(iw, ih) * 0.01);
        for (let i = 0; i < 3; ++i) {
          const sx0 = i === 1 ? 0 : iw / 2 - e / 2, sx1 = i === 1 ? iw : iw / 2 + e / 2;
          const dx0 = i === 0 ? x - el : i === 1 ? x : x + w, dx1 = i === 0 ? x : i === 1 ? x + w : x + w + er;
          for (let j = 0; j < 3; ++j) {
            const sy0 = j === 0 ? 2 * e : j === 1 ? 0 : ih - 3 * e, sy1 = j === 0 ? 3 * e : j === 1 ? ih : ih - 2 * e;
            const dy0 = j === 0 ? y - et : j === 1 ? y : y + h, dy1 = j === 0 ? y : j === 1 ? y + h : y + h + eb;
            const dw = dx1 - dx0, dh = dy1 - dy0;
            if (dw > 0 && dh > 0) ctx.drawImage(src, sx0, sy0, sx1 - sx0, sy1 - sy0, dx0, dy0, dw, dh);
          }
        }
      } else {
        ctx.drawImage(src, x, y, w, h);
      }
    },
    raw(id, x, y, w, h, r, g, b, a, u, v, uw, vh) {
      const p = pictures[id];
      if (!p || !p.ok) { lm.draw.rect(x, y, w, h, r, g, b, a); return; }
      const src = bitmapFor(p, w / Math.max(uw, 1e-3), h / Math.max(vh, 1e-3), 1, 1, 1);
      const iw = widthOf(p, src), ih = heightOf(p, src);
      ctx.globalAlpha = a;
      flip(y, h);
      ctx.drawImage(src, u * iw, (1 - v - vh) * ih, uw * iw, vh * ih, x, y, w, h);
    },
    text(heap, ptr, len, shortPtr, shortLen, bold, size, align, bestFit, minSize, maxSize, wrap,
         maxLines, spacing, x, y, w, h, r, g, b, a, outline, or, og, ob, oa, sr, sg, sb, sa) {
      const e = textAt(heap, ptr, len, texts);
      const shortText = shortLen > 0 ? textAt(heap, shortPtr, shortLen, shortTexts).text : "";
      const l = layoutOf(e, shortText, bold, size, bestFit, minSize, maxSize, wrap, maxLines,
                         spacing, w, h);
      const s = l.size, step = s * 1.18 * spacing;
      flip(y, h);
      ctx.globalAlpha = 1;
      ctx.font = l.font;
      ctx.direction = e.rtl ? "rtl" : "ltr";
      ctx.textBaseline = "middle";
      const col = align % 3, row = Math.floor(align / 3);
      ctx.textAlign = ALIGN[col];
      const tx = col === 0 ? x : col === 1 ? x + w / 2 : x + w;
      const block = l.lines.length * step;
      const top = row === 0 ? y : row === 1 ? y + (h - block) / 2 : y + h - block;
      const fill = css(r, g, b, a);
      for (let i = 0; i < l.lines.length; ++i) {
        const ty = top + step * (i + 0.5);
        if (sa > 0) {
          ctx.fillStyle = css(sr, sg, sb, sa);
          ctx.fillText(l.lines[i], tx + s * 0.04, ty + s * 0.07);
        }
        if (outline > 0 && oa > 0) {
          ctx.strokeStyle = css(or, og, ob, oa);
          ctx.lineWidth = outline * 2;
          ctx.lineJoin = "round";
          ctx.strokeText(l.lines[i], tx, ty);
        }
        ctx.fillStyle = fill;
        ctx.fillText(l.lines[i], tx, ty);
      }
    },
  };

  lm.fitCanvas = () => {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(canvas.clientWidth * dpr));
    const h = Math.max(1, Math.round(canvas.clientHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
      clipSaved = false;  // a resized canvas forgets its state
    }
    return (Math.min(w, 32767) << 16) | Math.min(h, 65535);
  };
  // The safe-area insets (notch, rounded corners, home indicator) in canvas pixels, from the
  // browser's env(safe-area-inset-*), read off a probe element that pads itself by them; side
  // 0 top, 1 right, 2 bottom, 3 left.
  let insetProbe = null;
  lm.safeInset = (side) => {
    if (!insetProbe) {
      insetProbe = document.createElement("div");
      insetProbe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
        "env(safe-area-inset-bottom) env(safe-area-inset-left)";
      document.body.appendChild(insetProbe);
    }
    const style = getComputedStyle(insetProbe);
    const css = [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft][side];
    const px = parseFloat(css) || 0;
    return Math.round(px * (window.devicePixelRatio || 1));
  };
  lm.takeDirty = () => { const d = lm.dirty; lm.dirty = false; return d; };

  // ---- the saved game on IndexedDB ----------------------------------------------------------
  // One record per key: the key's UTF-8 text, the value {t: type, v: number or bytes}. Texts are
  // kept as bytes (Uint8Array): a value may hold any byte, NUL included.
  const DB = "landmark-merge", STORE = "prefs";
  const utf8 = new TextEncoder(), text = new TextDecoder();
  const keyOf = (bytes) => text.decode(bytes);
  const store = {
    db: null, loaded: [], ops: [], failed: false, inFlight: 0, waiters: [],
    open() {
      return new Promise((resolve) => {
        let req;
        try { req = indexedDB.open(DB, 1); } catch (e) { store.failed = true; resolve(); return; }
        req.onupgradeneeded = () => req.result.createObjectStore(STORE);
        req.onerror = () => { store.failed = true; resolve(); };
        req.onsuccess = () => {
          store.db = req.result;
          const tx = store.db.transaction(STORE, "readonly").objectStore(STORE);
          const keys = tx.getAllKeys(), values = tx.getAll();
          values.onsuccess = () => {
            store.loaded = [];
            keys.result.forEach((k, i) => {
              const r = values.result[i];
              if (typeof k !== "string" || !r || typeof r !== "object") return;
              const v = r.v;
              const bytes = v instanceof Uint8Array ? v : typeof v === "string" ? utf8.encode(v) : null;
              if (r.t === 2 && !bytes) return;
              if (r.t !== 2 && typeof v !== "number") return;
              store.loaded.push({key: utf8.encode(k), type: r.t, number: v, text: bytes});
            });
            resolve();
          };
          values.onerror = () => { store.failed = true; resolve(); };
        };
      });
    },
    put(key, type, value) { store.ops.push([0, keyOf(key), type, value]); },
    remove(key) { store.ops.push([1, keyOf(key)]); },
    clear() { store.ops.push([2]); },
    commit() {
      if (!store.db || store.ops.length === 0) { store.ops = []; return; }
      const ops = store.ops;
      store.ops = [];
      let tx;
      try { tx = store.db.transaction(STORE, "readwrite", {durability: "strict"}); }
      catch (e) { store.failed = true; return; }
      const os = tx.objectStore(STORE);
      for (const op of ops) {
        if (op[0] === 0) os.put({t: op[2], v: op[3]}, op[1]);
        else if (op[0] === 1) os.delete(op[1]);
        else os.clear();
      }
      ++store.inFlight;
      const done = (ok) => {
        if (!ok) store.failed = true;
        if (--store.inFlight === 0) { store.waiters.forEach((w) => w()); store.waiters = []; }
      };
      tx.oncomplete = () => done(true);
      tx.onabort = tx.onerror = () => done(false);
    },
    // Resolves when every transaction sent so far is durable (tests, before a reload).
    idle() { return store.inFlight === 0 ? Promise.resolve() : new Promise((r) => store.waiters.push(r)); },
  };
  lm.store = store;

  // ---- audio --------------------------------------------------------------------------------
  const audio = {
    ctx: null, buffers: new Map(), voices: new Map(), next: 0, paused: false, unlocked: false,
    context() {
      if (!audio.ctx) {
        const AC = window.AudioContext || window.webkitAudioContext;
        if (!AC) return null;
        audio.ctx = new AC();
      }
      return audio.ctx;
    },
    load(clip) {
      let p = audio.buffers.get(clip);
      if (!p) {
        const ac = audio.context();
        p = fetch(lm.url(`sounds/${clip}.mp3`))
              .then((r) => r.ok ? r.arrayBuffer() : Promise.reject(new Error(r.status)))
              .then((bytes) => new Promise((ok, bad) => ac.decodeAudioData(bytes, ok, bad)))
              .catch((e) => { console.warn(`no sound ${clip}: ${e}`); return null; });
        audio.buffers.set(clip, p);
      }
      return p;
    },
    // Before the first tap nothing is heard anyway: no audio context is made and no sound is
    // fetched or decoded while the game starts (that work would hold up its first frames). A
    // one-shot asked for then is left out; music waits and starts with the tap.
    play(clip, volume, loop) {
      const id = ++audio.next;
      const v = {ended: false, stopped: false, source: null, gain: null, clip, volume, loop,
                 asked: performance.now()};
      if (!audio.unlocked && !loop) return id;  // reads as ended: not in `voices`
      audio.voices.set(id, v);
      if (audio.unlocked) audio.start(id, v);
      return id;
    },
    start(id, v) {
      const ac = audio.context();
      if (!ac) { v.ended = true; return; }
      v.gain = ac.createGain();
      v.gain.gain.value = v.volume;
      v.gain.connect(ac.destination);
      audio.load(v.clip).then((buffer) => {
        // A one-shot that would come late is left out; music starts when it can.
        if (!buffer || v.stopped || (!v.loop && performance.now() - v.asked > 250)) {
          v.ended = true;
          return;
        }
        const s = ac.createBufferSource();
        s.buffer = buffer;
        s.loop = v.loop;
        s.connect(v.gain);
        s.onended = () => { v.ended = true; audio.voices.delete(id); };
        s.start();
        v.source = s;
      });
    },
    stop(id) {
      const v = audio.voices.get(id);
      if (!v) return;
      v.stopped = v.ended = true;
      if (v.source) try { v.source.stop(); } catch (e) {}
      audio.voices.delete(id);
    },
    playing(id) { const v = audio.voices.get(id); return !!v && !v.ended; },
    volume(id, volume) {
      const v = audio.voices.get(id);
      if (!v) return;
      v.volume = volume;
      if (v.gain) v.gain.gain.value = volume;
    },
    pause(paused) {
      audio.paused = paused;
      if (!audio.ctx) return;
      if (paused) audio.ctx.suspend();
      else if (audio.unlocked) audio.ctx.resume();
    },
    // Browsers let sound start only from a player's gesture: the first tap's release.
    unlock() {
      if (audio.unlocked) return;
      const ac = audio.context();
      if (!ac) return;
      audio.unlocked = true;
      if (!audio.paused) ac.resume();
      for (const [id, v] of audio.voices) if (!v.gain && !v.ended) audio.start(id, v);
    },
  };
  lm.audio = audio;

  // ---- HTTP through fetch (the answers wait in `arrived` for the module's next frame) ------
  const TIMEOUT_MS = 30000;
  const http = {
    arrived: [], running: new Map(),
    underWay() { return http.running.size; },
    start(id, url, form, maxBytes) {
      const finish = (status, error, body) => {
        if (!http.running.delete(id)) return;  // cancelled
        http.arrived.push({id, status, error, body: body || new Uint8Array(0)});
      };
      if (!/^https?:\/\//i.test(url)) {
        http.running.set(id, null);
        finish(0, "only http and https addresses are fetched", null);
        return;
      }
      const abort = new AbortController();
      http.running.set(id, abort);
      const timer = setTimeout(() => abort.abort(), TIMEOUT_MS);
      const init = {signal: abort.signal, credentials: "omit", redirect: "follow"};
      if (form) {
        init.method = "POST";
        init.headers = {"Content-Type": "application/x-www-form-urlencoded"};
        init.body = form;
      }
      fetch(url, init).then(async (r) => {
        const declared = Number(r.headers.get("Content-Length"));
        if (declared > maxBytes) throw new Error(`the answer is larger than ${maxBytes} bytes`);
        const parts = [];
        let size = 0;
        const reader = r.body.getReader();
        for (;;) {
          const {done, value} = await reader.read();
          if (done) break;
          size += value.length;
          if (size > maxBytes) {
            abort.abort();
            throw new Error(`the answer is larger than ${maxBytes} bytes`);
          }
          parts.push(value);
        }
        const body = new Uint8Array(size);
        let at = 0;
        for (const p of parts) { body.set(p, at); at += p.length; }
        finish(r.status, "", body);
      }).catch((e) => {
        finish(0, abort.signal.aborted && !String(e.message).includes("larger")
                    ? "no answer in time" : String(e.message || e), null);
      }).finally(() => clearTimeout(timer));
    },
    cancel(id) {
      const abort = http.running.get(id);
      http.running.delete(id);
      if (abort) abort.abort();
    },
  };
  lm.http = http;

  lm.deviceId = () => {
    const KEY = "landmark-merge.device-id";
    let id = null;
    try { id = localStorage.getItem(KEY); } catch (e) {}
    if (!id) {
      const bytes = crypto.getRandomValues(new Uint8Array(16));
      id = Array.from(bytes, (b) => b.toString(16).padStart(2, "0")).join("");
      try { localStorage.setItem(KEY, id); } catch (e) {}
    }
    return id;
  };

  // Where an object of the scene is drawn, in CSS pixels of the page, with its active children
  // (tests and automation); null when there is none.
  lm.describe = (nameOrPath) => {
    const where = Module.allocateUTF8(nameOrPath);
    const out = Module._lm_describe(where);
    Module._free(where);
    const d = JSON.parse(Module.UTF8ToString(out));
    Module._free(out);
    if (!d) return null;
    const dpr = window.devicePixelRatio || 1;
    for (const k of ["x", "y", "width", "height"]) d[k] /= dpr;
    return d;
  };

  // XML read by the browser's parser, as [name, [attribute name, value, ...], children...] where
  // a child is a text (texts of only whitespace left out) or an element; or {error: "line L,
  // column C: what"}. Iterative, with a depth limit: a hostile document may nest very deeply.
  lm.xmlTree = (source) => {
    const doc = new DOMParser().parseFromString(source, "application/xml");
    const failure = doc.getElementsByTagName("parsererror")[0];
    if (failure) {
      const what = (failure.textContent || "not well-formed").trim();
      const at = /line (\d+) at column (\d+):\s*(.*)/.exec(what);
      return {error: at ? `line ${at[1]}, column ${at[2]}: ${at[3].trim()}` : `line 1, column 1: ${what}`};
    }
    if (!doc.documentElement) return {error: "line 1, column 1: the document has no root element"};
    const element = (node) => {
      const attrs = [];
      for (const a of node.attributes) attrs.push(a.name, a.value);
      return [node.nodeName, attrs];
    };
    const root = element(doc.documentElement);
    const stack = [[doc.documentElement, root, 1]];
    while (stack.length) {
      const [node, into, depth] = stack.pop();
      if (depth > 256) return {error: "line 1, column 1: elements nested too deeply"};
      for (let c = node.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === Node.ELEMENT_NODE) {
          const e = element(c);
          into.push(e);
          stack.push([c, e, depth + 1]);
        } else if ((c.nodeType === Node.TEXT_NODE || c.nodeType === Node.CDATA_SECTION_NODE) &&
                   /[^ \t\r\n]/.test(c.data)) {
          into.push(c.data);
        }
      }
    }
    return root;
  };

  // The remote-control service to ask: the page's "remote" parameter (?remote=https://...).
  lm.remoteUrl = () => new URLSearchParams(location.search).get("remote") || "";

  let status = null;
  lm.firstFrameShown = () => {
    lm.firstFrameMs = performance.now();
    if (status) status.remove();
    window.lmReady = true;
    offline();
  };

  // ---- offline ------------------------------------------------------------------------------
  // The service worker (sw.js, Workbox) is registered once the first frame is up, so that its
  // copies of the files come from the browser's cache of what the page has just loaded instead
  // of a second download. A new build's worker installs in the background and serves the next
  // visit.
  function offline() {
    if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
    lm.offlineReady = navigator.serviceWorker.register("sw.js")
      .then(() => navigator.serviceWorker.ready)
      .catch((e) => { console.warn(`no offline copy: ${e}`); return null; });
  }

  // ---- screen-reader layer ----------------------------------------------------------------
  // A hidden but accessible copy of what is on screen, built from the game's description
  // (WebAccessibility): the top bar's figures as text, the board as a grid of labelled cells,
  // the other controls as buttons, the top screen as a dialog with its title and controls. Its
  // focus follows the game's focus ring, and moving the DOM's focus (a screen reader's own
  // navigation) moves the ring. A polite live region says what the game announces, each in its
  // language.
  lm.a11y = (() => {
    let root = null, live = null, shown = null, lastFocus = null;
    const byPath = new Map();
    function el(tag, attrs, text) {
      const e = document.createElement(tag);
      for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
      if (text !== undefined) e.textContent = text;
      return e;
    }
    function control(entry) {
      const b = el("button", {"data-path": entry.path, tabindex: "-1"}, entry.label);
      byPath.set(entry.path, b);
      return b;
    }
    function ensure() {
      if (root) return;
      root = el("div", {id: "a11y", class: "a11y"});
      live = el("div", {id: "a11y-live", class: "a11y", role: "status", "aria-live": "polite"});
      (document.querySelector("main") || document.body).append(root, live);
      root.addEventListener("focusin", (e) => {
        const p = e.target.getAttribute && e.target.getAttribute("data-path");
        if (p && p !== lastFocus) { lastFocus = p; call("_lm_a11y_focus", p); }
      });
      root.addEventListener("click", (e) => {
        const t = e.target.closest("[data-path]");
        if (t) call("_lm_a11y_activate", t.getAttribute("data-path"));
      });
    }
    function call(fn, text) {
      const p = Module.allocateUTF8(text);
      Module[fn](p);
      Module._free(p);
    }
    function build(m) {
      byPath.clear();
      const parts = [];
      if (m.figures.length) parts.push(el("p", {}, m.figures.join(" · ")));
      if (m.grid.length) {
        const grid = el("div", {role: "grid", "aria-label": m.boardLabel || "Board"});
        for (const row of m.grid) {
          const r = el("div", {role: "row"});
          for (const cell of row) {
            const c = el("div", {role: "gridcell", tabindex: "-1", "data-path": cell.path}, cell.label);
            byPath.set(cell.path, c);
            r.append(c);
          }
          grid.append(r);
        }
        parts.push(grid);
      }
      for (const c of m.controls) parts.push(control(c));
      if (m.dialog) {
        const d = el("div", {role: "dialog", "aria-modal": "true", "aria-labelledby": "a11y-title"});
        d.append(el("h2", {id: "a11y-title"}, m.dialog.title));
        for (const c of m.dialog.controls) d.append(control(c));
        parts.push(d);
      }
      root.replaceChildren(...parts);
    }
    // What the elements are (not what they say): labels that change (a countdown, an item's
    // new level) are updated in place, so the element a screen reader is on stays.
    function structure(m) {
      return JSON.stringify([m.lang, m.grid.map((r) => r.map((c) => c.path)),
                             m.controls.map((c) => c.path), m.dialog && m.dialog.title,
                             m.dialog && m.dialog.controls.map((c) => c.path), m.figures.length]);
    }
    function relabel(m) {
      const all = [...m.grid.flat(), ...m.controls, ...(m.dialog ? m.dialog.controls : [])];
      for (const c of all) {
        const e = byPath.get(c.path);
        if (e && e.textContent !== c.label) e.textContent = c.label;
      }
      const figures = root.querySelector("p");
      if (figures && figures.textContent !== m.figures.join(" · ")) figures.textContent = m.figures.join(" · ");
    }
    let shape = null;
    function mirror(json) {
      ensure();
      const m = JSON.parse(json);
      document.documentElement.lang = m.lang;
      document.documentElement.dir = m.dir;
      const s = structure(m);
      if (s === shape) relabel(m); else build(m);
      shape = s;
      shown = m;
      // The DOM's focus goes where the ring is (only while the page has the focus, so the
      // browser's own controls are never taken from the player).
      lastFocus = m.focus;
      for (const [p, e] of byPath) e.setAttribute("tabindex", p === m.focus ? "0" : "-1");
      const target = m.focus && byPath.get(m.focus);
      if (target && document.hasFocus()) target.focus({preventScroll: true});
    }
    function announce(text, lang) {
      ensure();
      const p = el("p", {lang}, text);
      live.append(p);
      while (live.childNodes.length > 8) live.firstChild.remove();
    }
    return {mirror, announce, shown: () => shown,
            said: () => Array.from(live ? live.childNodes : [], (p) => ({text: p.textContent, lang: p.lang}))};
  })();

  // ---- input --------------------------------------------------------------------------------
  // Keys by the names the engine uses on every platform (KeyEvents.h).
  const NAMED_KEYS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter",
    "Escape", "Tab", "Delete", "Backspace", "Home", "End", "PageUp", "PageDown", "Insert"]);
  const GAME_KEYS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter", "Space",
    "Tab", "Escape"]);
  const REPEATING_KEYS = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Tab"]);
  function keyName(key) {
    if (key === " " || key === "Spacebar") return "Space";
    if (NAMED_KEYS.has(key)) return key;
    if (/^F([1-9]|1[0-2])$/.test(key)) return key;
    if (/^[a-zA-Z0-9]$/.test(key)) return key.toUpperCase();
    return null;
  }
  function sendKey(name, shift) {
    const p = Module.allocateUTF8(name);
    Module._lm_key(p, shift ? 1 : 0);
    Module._free(p);
  }

  // Game pads through the Gamepad API, polled once per animation frame while one is connected
  // (a page without a pad polls nothing): the D-pad or the left stick moves the focus, A taps,
  // B goes back, X shows information, Y offers the trash can. A control held down repeats after
  // a short wait, as a held key does. Pads come and go at any time (hot-plugging): each poll
  // reads whichever are connected.
  const gamepads = (() => {
    const BUTTONS = [[12, "PadUp"], [13, "PadDown"], [14, "PadLeft"], [15, "PadRight"],
      [0, "PadA"], [1, "PadB"], [2, "PadX"], [3, "PadY"]];
    const MOVES = new Set(["PadUp", "PadDown", "PadLeft", "PadRight"]);
    const REPEAT_AFTER = 400, REPEAT_EVERY = 150, STICK = 0.6;
    const held = new Map();  // "pad:name" -> time of the next repeat
    const seen = new Set();
    let polling = false;
    function press(index, name, now) {
      const id = index + ":" + name;
      if (seen.has(id)) return;
      seen.add(id);
      const next = held.get(id);
      if (next === undefined) {
        sendKey(name, false);
        held.set(id, now + REPEAT_AFTER);
      } else if (now >= next && MOVES.has(name)) {
        sendKey(name, false);
        held.set(id, now + REPEAT_EVERY);
      }
    }
    function poll() {
      const now = performance.now();
      seen.clear();
      let connected = 0;
      const pads = navigator.getGamepads ? navigator.getGamepads() : [];
      for (const pad of pads) {
        if (!pad || !pad.connected) continue;
        ++connected;
        for (const [i, name] of BUTTONS)
          if (pad.buttons[i] && pad.buttons[i].pressed) press(pad.index, name, now);
        const x = pad.axes[0] || 0, y = pad.axes[1] || 0;
        if (y < -STICK) press(pad.index, "PadUp", now);
        if (y > STICK) press(pad.index, "PadDown", now);
        if (x < -STICK) press(pad.index, "PadLeft", now);
        if (x > STICK) press(pad.index, "PadRight", now);
      }
      for (const id of held.keys()) if (!seen.has(id)) held.delete(id);
      polling = connected > 0;
      if (polling) requestAnimationFrame(poll);
    }
    function start() {
      if (polling) return;
      polling = true;
      requestAnimationFrame(poll);
    }
    return {start};
  })();

  function listen() {
    let active = null;  // the one pointer the game follows, as in the window
    const at = (e) => {
      const r = canvas.getBoundingClientRect(), dpr = window.devicePixelRatio || 1;
      return [(e.clientX - r.left) * dpr, (e.clientY - r.top) * dpr];
    };
    canvas.addEventListener("pointerdown", (e) => {
      if (active !== null || (e.pointerType === "mouse" && e.button !== 0)) return;
      active = e.pointerId;
      try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
      Module._lm_pointer(0, ...at(e));
      e.preventDefault();
    });
    canvas.addEventListener("pointermove", (e) => {
      if (active === e.pointerId || (active === null && e.pointerType === "mouse"))
        Module._lm_pointer(1, ...at(e));
    });
    const up = (e) => {
      if (active !== e.pointerId) return;
      active = null;
      Module._lm_pointer(2, ...at(e));
      audio.unlock();
    };
    canvas.addEventListener("pointerup", up);
    canvas.addEventListener("pointercancel", up);
    canvas.addEventListener("contextmenu", (e) => e.preventDefault());
    document.addEventListener("visibilitychange", () => Module._lm_page_hidden(document.hidden ? 1 : 0));
    window.addEventListener("pagehide", () => Module._lm_page_hidden(1));
    window.addEventListener("pageshow", () => Module._lm_page_hidden(document.hidden ? 1 : 0));
    window.addEventListener("keydown", (e) => {
      const name = keyName(e.key);
      if (!name || e.ctrlKey || e.altKey || e.metaKey) return;
      // A held key repeats only where repeating helps: moving the focus.
      if (!e.repeat || REPEATING_KEYS.has(name)) sendKey(name, e.shiftKey);
      // The game's keys are the game's: the page neither scrolls nor moves its own focus.
      if (GAME_KEYS.has(name)) e.preventDefault();
    });
    window.addEventListener("gamepadconnected", gamepads.start);
    if (navigator.getGamepads && Array.from(navigator.getGamepads()).some((p) => p && p.connected))
      gamepads.start();
    window.addEventListener("resize", () => { lm.dirty = true; });
  }

  // ---- start-up -----------------------------------------------------------------------------
  function loadFonts(language) {
    const now = [];
    for (const f of FONTS)
      f.files.forEach((file, i) => {
        const face = new FontFace(f.family, `url(${url(`fonts/${file}.ttf`)})`,
                                  {weight: i === 0 ? "400" : "700",
                                   ...(f.range ? {unicodeRange: f.range} : {})});
        document.fonts.add(face);
        const loaded = face.loaded.then(() => {
          if (f.script && !loadedScripts.has(f.script)) {
            loadedScripts.add(f.script);
            chooseFamilies();
          }
          fontsChanged();
        }, () => console.warn(`no font ${file}`));
        if (!f.range || f.script === language) { face.load(); now.push(loaded); }
      });
    return Promise.all(now);
  }

  // The player's language as stored, to load its faces before the first frame.
  function storedLanguage() {
    const entry = store.loaded.find((e) => keyOf(e.key) === "currentLanguage");
    return entry && entry.text ? text.decode(entry.text).toLowerCase() : "english";
  }

  // The module (its script, then its code and data) downloads and compiles while the saved game
  // is read and the fonts load: main waits for both through a run dependency of its own.
  lm.boot = (theCanvas, theStatus) => {
    canvas = theCanvas;
    status = theStatus;
    ctx = canvas.getContext("2d", {alpha: false});
    const pageReady = store.open().then(() => loadFonts(storedLanguage()));
    window.Module = {
      canvas,
      locateFile: (file) => url(file),
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      preRun: [() => {
        Module.addRunDependency("the saved game and the fonts");
        pageReady.then(() => Module.removeRunDependency("the saved game and the fonts"));
      }],
      onRuntimeInitialized: listen,
      onAbort: (what) => { if (status) status.textContent = "The game stopped: " + what; },
    };
    const script = document.createElement("script");
    script.src = url("landmark-web.js");
    document.body.appendChild(script);
  };
  return lm;
})();
