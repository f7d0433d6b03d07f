// The page shell: what every program's page has around its own controls.
// The window frame and its menus (mouse, keys, touch), the message box with
// its questions and input box, shortcuts, a run taken step by step on the
// browser's frame clock (paced by the module's run clock), run control and
// the title, the notes and their files, clipboard, downloads, storage, the
// language and its texts, help and About, the window's scaling, the live
// region, the link's parameters, and the browser's text on the core's
// surfaces. A page gives PageShell.create() its program: its names, its
// texts, its hooks into the module's session, and its own actions.
"use strict";

window.PageShell = (function () {
  const $ = (id) => document.getElementById(id);
  const MaxSeed = 999999999999999;
  // The run's work in one frame, in ms (without pauses, a little less).
  const FrameBudget = 14, FrameBudgetNoPauses = 12;
  // The title's name of each speed but the normal one.
  const SpeedTitles = { quarter: "1/4x", half: "1/2x", double: "2x", quadruple: "4x", nopauses: "no pauses" };

  // The shell's own texts, beyond those of the translation files.
  const ShellTexts = {
    ja: {
      "Copy &link to this run": "この実行へのリンクをコピー(&L)",
      "The link's parameter %1 is not valid (%2). The page opens with the defaults.":
        "リンクのパラメーター %1 は正しくありません (%2)。既定の設定で開きます。",
      "unknown parameter": "知らないパラメーター",
      "given more than once": "2 回以上指定されています",
      "The page's program could not be loaded (%1).\nA browser does not load it from a folder on disk: open the page's one file (single/%2.html) instead, or put this folder on a web server.":
        "ページのプログラムを読み込めませんでした (%1)。\nブラウザーはディスク上のフォルダーからは読み込みません。代わりにページの一つのファイル (single/%2.html) を開くか、このフォルダーを Web サーバーに置いてください。",
      "The link to this run has been copied:\n%1": "この実行へのリンクをコピーしました:\n%1",
      "The run seed %1 has been copied.": "シード %1 をコピーしました。",
      "Copy this link:\n%1": "このリンクをコピーしてください:\n%1",
      "The run seed is %1.": "この実行のシードは %1 です。",
      "This browser does not let the page close its own tab. Close the tab to end the program.":
        "このブラウザーでは、ページが自分のタブを閉じられません。終了するにはタブを閉じてください。",
      "Save the notes as:": "メモを保存するファイル名:",
      "Yes": "はい", "No": "いいえ", "Cancel": "キャンセル", "OK": "OK",
      "This browser does not let the page copy a picture.": "このブラウザーでは、ページが画像をコピーできません。",
      "Notes": "メモ", "Menu": "メニュー",
    },
    en: {},
  };

  // ---- the browser's text on the core's surfaces (the module calls these) ----
  const textCanvas = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(1, 1) : document.createElement("canvas");
  const textContext = textCanvas.getContext("2d", { willReadFrequently: true });
  const fontCache = new Map();
  function cssFontWithFallback(font) { return font + ', "Liberation Sans", Arial, sans-serif'; }
  function fontMetrics(font) {
    let m = fontCache.get(font);
    if (!m) {
      textContext.font = cssFontWithFallback(font);
      const t = textContext.measureText("Mg");
      const ascent = Math.ceil(t.fontBoundingBoxAscent !== undefined ? t.fontBoundingBoxAscent : t.actualBoundingBoxAscent);
      const descent = Math.ceil(t.fontBoundingBoxDescent !== undefined ? t.fontBoundingBoxDescent : t.actualBoundingBoxDescent);
      m = { ascent, height: ascent + descent };
      fontCache.set(font, m);
    }
    return m;
  }
  window.shellText = {
    width(text, font) {
      textContext.font = cssFontWithFallback(font);
      return Math.round(textContext.measureText(text).width);
    },
    height(font) { return fontMetrics(font).height; },
    // The text's glyphs over the surface's pixels of its box (heap: the
    // module's HEAPU32, at: the surface's first pixel).
    draw(heap, at, width, height, x, y, text, font, rgb) {
      const m = fontMetrics(font);
      const w = this.width(text, font), h = m.height;
      const x0 = Math.max(0, x), y0 = Math.max(0, y);
      const x1 = Math.min(width, x + w), y1 = Math.min(height, y + h);
      if (x1 <= x0 || y1 <= y0) return;
      const bw = x1 - x0, bh = y1 - y0;
      if (textCanvas.width < bw || textCanvas.height < bh) {
        textCanvas.width = Math.max(textCanvas.width, bw);
        textCanvas.height = Math.max(textCanvas.height, bh);
      }
      const image = textContext.createImageData(bw, bh);
      const d = image.data;
      for (let row = 0; row < bh; ++row) {
        const base = at + (y0 + row) * width + x0;
        for (let col = 0; col < bw; ++col) {
          const p = heap[base + col], i = 4 * (row * bw + col);
          d[i] = (p >>> 16) & 255; d[i + 1] = (p >>> 8) & 255; d[i + 2] = p & 255; d[i + 3] = 255;
        }
      }
      textContext.putImageData(image, 0, 0);
      textContext.font = cssFontWithFallback(font);
      textContext.fillStyle = "#" + rgb.toString(16).padStart(6, "0");
      textContext.textBaseline = "alphabetic";
      textContext.save();
      textContext.beginPath();
      textContext.rect(0, 0, bw, bh);
      textContext.clip();
      textContext.fillText(text, x - x0, y - y0 + m.ascent);
      textContext.restore();
      const out = textContext.getImageData(0, 0, bw, bh).data;
      for (let row = 0; row < bh; ++row) {
        const base = at + (y0 + row) * width + x0;
        for (let col = 0; col < bw; ++col) {
          const i = 4 * (row * bw + col);
          heap[base + col] = (0xFF000000 | (out[i] << 16) | (out[i + 1] << 8) | out[i + 2]) >>> 0;
        }
      }
    },
  };

  function escapeHtml(s) {
    return s.replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" }[c]));
  }
  // A menu text with its access key ("&File") as HTML, and the key itself.
  function menuHtml(text) {
    let html = "", key = "";
    for (let i = 0; i < text.length; ++i) {
      const c = text[i];
      if (c === "&" && i + 1 < text.length) {
        const k = text[++i];
        if (k === "&") { html += "&amp;"; continue; }
        key = key || k.toLowerCase();
        html += '<u class="key">' + escapeHtml(k) + "</u>";
      } else html += escapeHtml(c);
    }
    return { html, key, plain: text.replace(/&(.)/g, "$1") };
  }
  function format(pattern, ...args) {
    return pattern.replace(/%([1-9])/g, (m, d) => (d - 1 < args.length ? String(args[d - 1]) : m));
  }
  function seedText(seed) { return String(Math.round(seed)); }
  function baseName(path) { return path.split(/[\\/]/).pop() || path; }
  function download(name, blob) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  function browserLanguage() {
    const langs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    return /^ja\b/i.test(langs[0] || "") ? "ja" : "en";
  }

  // The boxes every page has beside its window: the message box, the help
  // box, and the pickers of a notes file and a picture file.
  const Boxes = `
<div id="message" role="alertdialog" aria-modal="true" aria-labelledby="message-text" hidden>
  <div id="message-text"></div>
  <input id="message-input" type="text" hidden aria-labelledby="message-text">
  <div id="message-form" hidden></div>
  <div id="message-buttons"></div>
</div>
<div id="help-box" role="dialog" aria-modal="true" aria-label="Help" hidden>
  <iframe id="help-frame" title="Help"></iframe>
  <button id="help-close">OK</button>
</div>
<input id="open-file" type="file" hidden>
<input id="open-picture" type="file" accept=".bmp,.ico,.emf,.wmf" hidden>`;

  // The shell of one program's page. The page's HTML has #stage around
  // #window, which holds #menubar (.menu: .menu-title and .menu-items with
  // data-action, data-speed or data-lang items), #client (its controls, with
  // #notes) and the status line; the shell adds the message and help boxes.
  // The program gives:
  //   name, version, title (the window's), context (of the window's texts),
  //   description (About's line, in that context), notesPath (where Save
  //   writes the notes), texts (the table of the translation files), ownTexts
  //   ({ja: {...}}: the page's own texts, context "page"), pictures (the ids
  //   of the canvases that show the module's pictures 0, 1, ...), stepPause
  //   (ms at the normal pace), shortcuts ({"Ctrl+T": action}), defaultButton,
  //   liveRegion, picture (the canvas Load Image fills), statusLine;
  //   and its hooks:
  //   loaded(module)      the module has loaded
  //   init(value, linkGood)   the window shown as the link says: value(name)
  //                       is a parameter's value ("" without one); linkGood
  //                       false when it had a bad one (the defaults apply)
  //   start(), runWithSeed(seed)   a run as the link or Run with seed asks
  //   link: { read(query), value(name), toLastRun(lang, speed) }   the
  //                       module's link functions (texts in and out): the
  //                       refusals, "parameter<TAB>allowed" a line; a value;
  //                       the query string of the link to the last run
  //   applyTexts()        its own texts in the language
  //   session: { begin(seed, repeat), step(), finished(), finish(), stop(),
  //              lastSeed() (null before the first run), repeat(), csv() }
  //   shown(afresh)       shows what the session has drawn (afresh: figures
  //                       computed now rather than as the run last showed them)
  //   summary()           the screen reader's summary, or ""
  //   action(item)        its own menu items; true when it took the item
  //   paintWindow(p)      paints its window's picture with p's painters
  function create(program) {
    if (api.current) throw new Error("one page shell to a page");
    const ownTexts = program.ownTexts || {};
    const session = program.session;
    const languageKey = program.name + ".language";
    let M = null;
    let lang = "en";
    let speed = "normal";
    let speeds = ["normal"];
    const run = { active: false, paused: false, finished: false, frame: 0 };
    const heldClicks = [];
    let lastSummary = 0;
    let notesModified = false;
    let notesFile = "";  // the file the notes came from or went to last
    let unreadableFile = "";

    document.getElementById("stage").insertAdjacentHTML("afterend", Boxes);
    window.addEventListener("error", (e) => showError(e.error || e.message));
    window.addEventListener("unhandledrejection", (e) => showError(e.reason));

    // ---- texts ---------------------------------------------------------------
    function tr(context, text) {
      if (context === "page") {
        const table = Object.assign({}, ShellTexts[lang], ownTexts[lang]);
        return table[text] || text;
      }
      if (!context) return text;
      const table = (program.texts || {})[lang] || {};
      const key = context + "\u0004" + text;
      return Object.prototype.hasOwnProperty.call(table, key) ? table[key] : text;
    }
    // The core's texts: the same table.
    window.shellTranslate = (context, text) => tr(context, text);

    function setMenuText(el, text) {
      const m = menuHtml(text);
      el.innerHTML = "<span>" + m.html + "</span>" + (el.dataset.keys ? '<span class="keys">' + el.dataset.keys + "</span>" : "");
      el.dataset.key = m.key;
      el.setAttribute("aria-label", m.plain);
    }
    function applyTexts() {
      document.documentElement.lang = lang;
      for (const el of document.querySelectorAll("[data-text]")) {
        let text = tr(el.dataset.tr || "", el.dataset.text);
        if (el.dataset.action === "about") text = format(text, program.name);
        setMenuText(el, text);
      }
      applyTextOfRepeat();
      for (const b of document.querySelectorAll("[data-lang]"))
        b.setAttribute("aria-checked", String(b.dataset.lang === lang));
      $("notes").setAttribute("aria-label", tr("page", "Notes"));
      $("menubar").setAttribute("aria-label", tr("page", "Menu"));
      showTitle();
      program.applyTexts();
    }
    function applyTextOfRepeat() {
      const el = document.querySelector('[data-action="repeat"]');
      const last = M ? session.lastSeed() : null;
      setMenuText(el, last === null ? tr("toolkit::RunExport", "&Repeat last run")
                                    : format(tr("toolkit::RunExport", "&Repeat run (seed %1)"), seedText(last)));
    }
    function setLanguage(l, remember) {
      lang = l;
      if (remember) try { localStorage.setItem(languageKey, l); } catch (e) { /* no storage */ }
      applyTexts();
      // What the module wrote (the status line, the screen reader's summary)
      // is written afresh in the new language.
      if (M) {
        program.shown(true);
        announce(true);
      }
    }

    // ---- storage -------------------------------------------------------------
    function store(key, value) { try { localStorage.setItem(key, value ? "1" : "0"); } catch (e) { /* no storage */ } }
    function stored(key) { try { return localStorage.getItem(key) === "1"; } catch (e) { return false; } }

    // ---- the module's pictures ---------------------------------------------------
    const images = [];
    // The pictures drawn on since they were last shown.
    function showPictures() {
      (program.pictures || []).forEach((id, i) => {
        if (!M._shellPictureChanged(i)) return;
        const w = M._shellPictureWidth(i), h = M._shellPictureHeight(i);
        // One image for each picture, filled afresh each time.
        if (!images[i] || images[i].width !== w || images[i].height !== h) images[i] = new ImageData(w, h);
        images[i].data.set(new Uint8ClampedArray(M.HEAPU8.buffer, M._shellPictureRgba(i), w * h * 4));
        $(id).getContext("2d").putImageData(images[i], 0, 0);
      });
    }
    // A picture's pixels as 0xRRGGBB, row after row (shown too).
    function picturePixels(i) {
      showPictures();
      const w = M._shellPictureWidth(i), h = M._shellPictureHeight(i);
      const data = new Uint8ClampedArray(M.HEAPU8.buffer, M._shellPictureRgba(i), w * h * 4);
      const pixels = new Array(w * h);
      for (let k = 0; k < pixels.length; ++k) pixels[k] = (data[4 * k] << 16) | (data[4 * k + 1] << 8) | data[4 * k + 2];
      return { width: w, height: h, pixels };
    }
    // RGBA bytes the module gives at `ptr` shown in a canvas.
    function putRgba(canvas, ptr, width, height) {
      const data = new Uint8ClampedArray(M.HEAPU8.buffer, ptr, width * height * 4).slice();
      canvas.getContext("2d").putImageData(new ImageData(data, width, height), 0, 0);
    }

    // ---- title and the screen reader's summary -----------------------------------------
    function showTitle() {
      const base = program.title;
      const paused = run.active && run.paused;
      let title;
      if (speed === "normal") title = paused ? format(tr("toolkit::RunControls", "%1 (paused)"), base) : base;
      else {
        const name = tr("toolkit::RunControls", SpeedTitles[speed]);
        title = paused ? format(tr("toolkit::RunControls", "%1 (%2, paused)"), base, name)
                       : format(tr("toolkit::RunControls", "%1 (%2)"), base, name);
      }
      document.title = title;
    }
    // The summary in the live region, at most once a second.
    function announce(force) {
      const now = performance.now();
      if (!force && now - lastSummary < 1000) return;
      lastSummary = now;
      const text = program.summary();
      if (text) $(program.liveRegion).textContent = text;
    }
    function showRun(afresh) {
      showPictures();
      program.shown(afresh);
    }

    // ---- runs ------------------------------------------------------------------
    function speedIndex(name) { return speeds.indexOf(name); }
    function startRun(seed, repeat) {
      if (run.active) return;
      session.begin(seed, repeat);
      run.active = true;
      run.paused = false;
      run.finished = false;
      // A new clock is due at once: the first step is taken in the first frame.
      M._shellClockStart(speedIndex(speed));
      showPictures();
      showRunState();
      run.frame = requestAnimationFrame(frame);
    }
    function takeStep(now) {
      session.step();
      M._shellClockAddStep(now, program.stepPause);
    }
    // The steps due by now, within the frame's budget; the run ends once its
    // last step's pause has passed too.
    function frame() {
      if (!run.active) return;
      const now = performance.now();
      if (!run.paused) {
        const until = now + (speed === "nopauses" ? FrameBudgetNoPauses : FrameBudget);
        while (M._shellClockDue() <= now) {
          M._shellClockStepEnded(now);
          if (session.finished()) { endRun(); break; }
          takeStep(now);
          if (performance.now() >= until) break;
        }
      }
      if (run.active) {
        showRun(false);
        announce(false);
        run.frame = requestAnimationFrame(frame);
      }
    }
    function endRun() {
      session.finish();
      afterRun(true);
    }
    function stopRun() {
      if (!run.active) return;
      cancelAnimationFrame(run.frame);
      session.stop();
      afterRun(false);
    }
    // finished: the run ended after its last step (else it was stopped).
    function afterRun(finished) {
      run.active = false;
      run.paused = false;
      run.finished = finished;
      // The clicks held during the run, in their order, once it has ended.
      const held = heldClicks.splice(0);
      if (held.length) setTimeout(() => { for (const button of held) button.click(); }, 0);
      showRun(false);
      announce(true);
      showRunState();
    }
    function setPaused(paused) {
      if (!run.active || paused === run.paused) return;
      run.paused = paused;
      if (paused) program.shown(true);
      else M._shellClockRestart(performance.now());
      showRunState();
    }
    function stepRun() {
      if (!run.active || !run.paused) return;
      takeStep(performance.now());
      if (session.finished()) { endRun(); return; }
      showRun(true);
      announce(false);
    }
    function setSpeed(s) {
      // From now on at the new rate (after no pauses, from the step reached).
      if (run.active) M._shellClockSetSpeed(performance.now(), speedIndex(s));
      speed = s;
      showRunState();
    }
    function changeSpeedBy(steps) {
      const i = Math.min(speeds.length - 1, Math.max(0, speedIndex(speed) + steps));
      setSpeed(speeds[i]);
    }
    const item = (a) => document.querySelector(`[data-action="${a}"]`);
    function showRunState() {
      // The status line, a live region, is rewritten as a run goes: a screen
      // reader takes it when the run ends or is paused, not at every change.
      if (program.statusLine) $(program.statusLine).setAttribute("aria-busy", String(run.active && !run.paused));
      item("pause").disabled = !run.active;
      item("step").disabled = !run.active;
      item("stop").disabled = !run.active;
      item("pause").setAttribute("aria-checked", String(run.active && run.paused));
      item("faster").disabled = speed === speeds[speeds.length - 1];
      item("slower").disabled = speed === speeds[0];
      for (const b of document.querySelectorAll("[data-speed]")) b.setAttribute("aria-checked", String(b.dataset.speed === speed));
      // During a run the menus open, and only their run-control items act.
      const runControl = ["pause", "step", "stop", "faster", "slower"];
      for (const b of document.querySelectorAll(".menu-items button"))
        if (!b.dataset.speed && !runControl.includes(b.dataset.action)) b.disabled = run.active;
      if (!M || session.lastSeed() === null) for (const a of ["repeat", "copy-seed", "save-data"]) item(a).disabled = true;
      applyTextOfRepeat();
      showTitle();
    }
    // A click on a button during a run waits for the run's end, as on the desktop.
    function onClick(button, action) {
      button.addEventListener("click", () => (run.active ? heldClicks.push(button) : action()));
    }
    // A choice made during a run (a radio button) waits for its end too.
    function holdDuringRun(input) {
      input.addEventListener("click", (e) => {
        if (!run.active) return;
        e.preventDefault();
        heldClicks.push(input);
      });
    }
    async function runWithSeed() {
      if (run.active) return;
      const prompt = format(tr("toolkit::RunWithSeed", "Seed of the run (a whole number from 0 to %1):"), MaxSeed);
      const last = session.lastSeed();
      const answer = await ask(prompt, [["ok", tr("page", "OK")], ["cancel", tr("page", "Cancel")]], last === null ? "" : seedText(last));
      if (answer.id !== "ok") return;
      const typed = answer.value.trim();
      if (!/^[0-9]{1,15}$/.test(typed)) {
        await showMessage(format(tr("toolkit::RunWithSeed", "\"%1\" is not a seed. A seed is a whole number from 0 to %2."), answer.value, MaxSeed));
        return;
      }
      program.runWithSeed(Number(typed));
    }

    // ---- messages ------------------------------------------------------------------
    let messageQueue = Promise.resolve();
    // Shows a message with buttons (ids and texts); resolves with the chosen id
    // (Escape: the last button's). input: a text field's starting value, and
    // it resolves with {id, value}; or a form's fields ([label, value] each),
    // and it resolves with {id, values}.
    function ask(text, buttons, input) {
      const shown = messageQueue.then(() => new Promise((resolve) => {
        const box = $("message"), field = $("message-input"), form = $("message-form"), row = $("message-buttons");
        const before = document.activeElement;
        const isForm = Array.isArray(input);
        $("message-text").textContent = text;
        field.hidden = input === undefined || isForm;
        if (input !== undefined && !isForm) field.value = input;
        form.innerHTML = "";
        form.hidden = !isForm;
        const fields = !isForm ? [] : input.map(([label, value]) => {
          const row = document.createElement("label"), f = document.createElement("input");
          row.textContent = label;
          f.type = "text";
          f.value = value;
          row.appendChild(f);
          form.appendChild(row);
          return f;
        });
        row.innerHTML = "";
        const finish = (id) => {
          box.hidden = true;
          box.removeEventListener("keydown", onKey);
          if (before && before.focus) before.focus();
          resolve(input === undefined ? id : isForm ? { id, values: fields.map((f) => f.value) } : { id, value: field.value });
        };
        const onKey = (e) => {
          if (e.key === "Escape") { e.preventDefault(); e.stopPropagation(); finish(buttons[buttons.length - 1][0]); }
          else if (e.key === "Enter" && e.target.tagName === "INPUT") { e.preventDefault(); e.stopPropagation(); finish(buttons[0][0]); }
        };
        for (const [id, label] of buttons) {
          const b = document.createElement("button");
          b.textContent = label;
          b.addEventListener("click", () => finish(id));
          row.appendChild(b);
        }
        box.addEventListener("keydown", onKey);
        box.hidden = false;
        (isForm ? fields[0] || row.firstChild : input !== undefined ? field : row.firstChild).focus();
      }));
      messageQueue = shown.catch(() => {});
      return shown;
    }
    function showMessage(text) { return ask(text, [["ok", tr("page", "OK")]]); }
    function askYesNo(text) { return ask(text, [["yes", tr("page", "Yes")], ["no", tr("page", "No")]]); }
    function askYesNoCancel(text) {
      return ask(text, [["yes", tr("page", "Yes")], ["no", tr("page", "No")], ["cancel", tr("page", "Cancel")]]);
    }
    // A small form: an input box for each field ([label, value]), OK and Cancel.
    function askForm(text, fields) {
      return ask(text, [["ok", tr("page", "OK")], ["cancel", tr("page", "Cancel")]], fields);
    }
    function messageOpen() { return !$("message").hidden; }
    // An error no one caught, in the message box rather than only in the console.
    function showError(error) {
      if (error && error.shown) return;
      const text = error && error.message ? error.message : String(error);
      showMessage(text);
    }

    // ---- notes ------------------------------------------------------------------
    function appendLine(line) {
      const notes = $("notes");
      const text = notes.value;
      notes.value = text === "" || text.endsWith("\n") ? text + line + "\n" : text + "\n" + line;
      notes.scrollTop = notes.scrollHeight;
    }
    function currentNotesFile() { return notesFile || program.notesPath; }
    // A text file saved as a download: CR LF line ends, UTF-8.
    function saveTextFile(name, text) {
      download(baseName(name), new Blob([new TextEncoder().encode(text.replace(/\n/g, "\r\n"))], { type: "text/plain" }));
    }
    async function saveNotesTo(name) {
      const overUnreadable = unreadableFile !== "" && unreadableFile === name;
      if (overUnreadable && (await askYesNo(format(tr(program.context, "ファイル %1 には読めない文字がありました。\n上書きすると、その文字は失われます。上書きしますか?"), name))) !== "yes")
        return false;
      saveTextFile(name, $("notes").value);
      notesModified = false;
      notesFile = name;
      if (overUnreadable) unreadableFile = "";
      return true;
    }
    async function saveNotesAs() {
      const answer = await ask(tr("page", "Save the notes as:"), [["ok", tr("page", "OK")], ["cancel", tr("page", "Cancel")]],
                               baseName(currentNotesFile()));
      if (answer.id !== "ok" || answer.value.trim() === "") return false;
      return saveNotesTo(answer.value.trim());
    }
    // Whether the notes may go (New, Open, leaving): changed notes ask first.
    async function notesMayGo() {
      if (!notesModified) return true;
      const wasPaused = run.paused;
      setPaused(true);  // a run holds still while the question is open
      const answer = await askYesNoCancel(format(tr(program.context, "メモは変更されています。\n%1 に保存しますか?"), currentNotesFile()));
      if (answer !== "cancel" || !wasPaused) setPaused(wasPaused);
      if (answer === "yes") return saveNotesTo(currentNotesFile());
      return answer === "no";
    }
    async function clearNotes() {
      if (!(await notesMayGo())) return;
      $("notes").value = "";
      notesModified = false;
      notesFile = "";
    }
    async function openNotes() {
      if (!(await notesMayGo())) return;
      $("open-file").value = "";
      $("open-file").click();
    }
    // Bytes handed to the module for the length of one call.
    function withBytes(bytes, use) {
      const p = M._malloc(Math.max(1, bytes.length));
      M.HEAPU8.set(bytes, p);
      try { return use(p, bytes.length); } finally { M._free(p); }
    }
    // A notes file's text as the core reads it (the desktop's decoding, line
    // ends and limits): { text, clean } or { error } with the message.
    function notesText(bytes, name) {
      withText(name, (p) => M._shellSetNotesName(p));
      return withBytes(bytes, (p, n) => {
        const text = M._shellDecodeNotes(p, n);
        const error = M.UTF8ToString(M._shellNotesError());
        if (error) return { error };
        // UTF-8 with any character in it, a NUL included.
        return { text: new TextDecoder().decode(M.HEAPU8.subarray(text, text + M._shellNotesSize())),
                 clean: M._shellNotesClean() === 1 };
      });
    }
    // A file's bytes, or null when it cannot be read (said in a message).
    async function fileBytes(file) {
      try { return new Uint8Array(await file.arrayBuffer()); }
      catch (e) { await showMessage(format(tr("toolkit", "ﾌｧｲﾙ %1 は開けません"), file.name)); return null; }
    }
    async function loadNotesFile(file) {
      const name = file.name;
      // Too large a file is refused before it is read.
      if (file.size > M._shellNotesFileLimit()) { await showMessage(M.UTF8ToString(M._shellNotesTooLargeError())); return; }
      const bytes = await fileBytes(file);
      if (!bytes) return;
      const decoded = notesText(bytes, name);
      if (decoded.error) { await showMessage(decoded.error); return; }
      $("notes").value = decoded.text;
      notesModified = false;
      notesFile = name;
      if (decoded.clean) { if (unreadableFile === name) unreadableFile = ""; return; }
      unreadableFile = name;
      await showMessage(format(tr(program.context, "ファイル %1 には読めない文字があります。\n読めなかった文字は � で示しています。"), name));
    }
    // An edit of the notes held during a run, made once it has ended.
    function applyNotesInput(type, data) {
      const notes = $("notes");
      const start = notes.selectionStart, end = notes.selectionEnd;
      if (type === "insertText" || type === "insertFromPaste" || type === "insertReplacementText") {
        if (data === null) return;
        notes.setRangeText(data.replace(/\r\n?/g, "\n"), start, end, "end");
      } else if (type === "insertLineBreak" || type === "insertParagraph") {
        notes.setRangeText("\n", start, end, "end");
      } else if (type === "deleteContentBackward") {
        if (start !== end) notes.setRangeText("", start, end, "end");
        else if (start > 0) notes.setRangeText("", start - 1, start, "end");
      } else if (type === "deleteContentForward") {
        if (start !== end) notes.setRangeText("", start, end, "end");
        else notes.setRangeText("", start, start + 1, "end");
      } else return;
      notesModified = true;
    }

    // ---- a picture file (Load Image) ------------------------------------------------
    // Decoded by the core, as the desktop decodes it, with its checks and messages.
    async function loadPictureFile(file) {
      if (file.size > M._shellBitmapFileLimit()) { await showMessage(M.UTF8ToString(M._shellBitmapTooLargeError())); return; }
      const bytes = await fileBytes(file);
      if (!bytes) return;
      const canvas = $(program.picture);
      // An empty file gives an empty picture, as on the desktop.
      if (bytes.length === 0) { canvas.getContext("2d").clearRect(0, 0, canvas.width, canvas.height); return; }
      const error = withBytes(bytes, (p, n) => M.UTF8ToString(M._shellBitmapError(p, n)));
      if (error) { await showMessage(error); return; }
      withBytes(bytes, (p, n) => {
        const rgba = M._shellBitmapRgba(p, n);
        // Shown stretched to the control's size.
        canvas.width = M._shellBitmapWidth();
        canvas.height = M._shellBitmapHeight();
        putRgba(canvas, rgba, canvas.width, canvas.height);
      });
    }

    // ---- export ------------------------------------------------------------------
    function saveCanvas(id, name) {
      $(id).toBlob((blob) => download(name, blob), "image/png");
    }
    // The glyphs of the glyph buttons, as pictures to draw.
    const glyphPictures = {};
    function prepareGlyphPictures() {
      for (const button of document.querySelectorAll(".glyph-button")) {
        const image = new Image();
        image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(
          new XMLSerializer().serializeToString(button.querySelector("svg")).replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" '));
        glyphPictures[button.id] = image;
      }
    }
    // The window's picture: its client area, and the status line under it
    // while it shows, drawn from what the page shows (canvases' pixels as
    // they are; controls as boxes with their texts), by the page's painting.
    function windowPicture() {
      const win = $("window"), client = $("client"), status = $(program.statusLine);
      const scale = win.getBoundingClientRect().width / win.offsetWidth;
      const origin = client.getBoundingClientRect();
      const statusShown = !status.hidden;
      const picture = document.createElement("canvas");
      picture.width = client.offsetWidth;
      picture.height = client.offsetHeight + (statusShown ? status.offsetHeight : 0);
      const g = picture.getContext("2d");
      g.imageSmoothingEnabled = false;
      g.fillStyle = "#f0f0f0";
      g.fillRect(0, 0, picture.width, picture.height);
      const box = (el) => {
        const r = el.getBoundingClientRect();
        return { x: Math.round((r.left - origin.left) / scale), y: Math.round((r.top - origin.top) / scale),
                 w: Math.round(r.width / scale), h: Math.round(r.height / scale) };
      };
      const frame = (b, fill, border) => {
        if (fill) { g.fillStyle = fill; g.fillRect(b.x, b.y, b.w, b.h); }
        if (border) { g.strokeStyle = border; g.lineWidth = 1; g.strokeRect(b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1); }
      };
      const text = (el, t, x, y, align) => {
        const cs = getComputedStyle(el);
        g.font = cs.font;
        g.fillStyle = cs.color;
        g.textAlign = align || "left";
        g.textBaseline = "middle";
        g.fillText(t, x, y);
      };
      const p = {
        g, box, frame, text,
        canvas(el) { const b = box(el); g.drawImage(el, b.x, b.y, b.w, b.h); },
        panel(el, fill) { frame(box(el), fill, "#808080"); },
        heading(el) { const b = box(el); frame(b, "#c8c8c8", "#808080"); text(el, el.textContent, b.x + 6, b.y + b.h / 2); },
        label(el) { const b = box(el); frame(b, "#ffffff"); text(el, el.textContent, b.x + b.w / 2, b.y + b.h / 2, "center"); },
        glyphButton(el) {
          const b = box(el);
          frame(b, "#f0f0f0", "#707070");
          text(el, el.textContent.trim(), b.x + b.w / 2 + 8, b.y + b.h / 2, "center");
          g.drawImage(glyphPictures[el.id], b.x + 8, b.y + (b.h - 16) / 2);
        },
        field(el) { const b = box(el); frame(b, "#ffffff", "#767676"); text(el, el.value, b.x + 3, b.y + b.h / 2); },
        notes(el) {
          const b = box(el);
          frame(b, "#ffffff", "#767676");
          g.save();
          g.beginPath(); g.rect(b.x + 1, b.y + 1, b.w - 18, b.h - 18); g.clip();
          const lineHeight = 19;
          el.value.split("\n").forEach((line, i) => text(el, line, b.x + 2 - el.scrollLeft, b.y + 11 + i * lineHeight - el.scrollTop));
          g.restore();
        },
        radioGroup(group) {
          const b = box(group), legend = group.querySelector("legend"), l = box(legend);
          g.strokeStyle = "#a0a0a0";
          g.strokeRect(b.x + 0.5, l.y + l.h / 2 + 0.5, b.w - 1, b.h - (l.y + l.h / 2 - b.y) - 1);
          frame(l, "#f0f0f0");
          text(legend, legend.textContent, l.x, l.y + l.h / 2);
          for (const label of group.querySelectorAll("label")) {
            const input = label.querySelector("input"), ib = box(input), sb = box(label.querySelector("span"));
            g.beginPath(); g.arc(ib.x + ib.w / 2, ib.y + ib.h / 2, 6, 0, 2 * Math.PI);
            g.fillStyle = "#ffffff"; g.fill(); g.strokeStyle = "#606060"; g.stroke();
            if (input.checked) { g.beginPath(); g.arc(ib.x + ib.w / 2, ib.y + ib.h / 2, 3, 0, 2 * Math.PI); g.fillStyle = "#000000"; g.fill(); }
            text(label, label.textContent, sb.x, sb.y + sb.h / 2);
          }
        },
      };
      program.paintWindow(p);
      if (statusShown) {
        const y = client.offsetHeight;
        g.fillStyle = "#c0c0c0"; g.fillRect(0, y, picture.width, 1);
        text(status, status.textContent, 6, y + status.offsetHeight / 2);
      }
      return picture;
    }
    function saveWindowPicture() {
      windowPicture().toBlob((blob) => download(program.name + ".png", blob), "image/png");
    }
    function copyWindowPicture() {
      windowPicture().toBlob(async (blob) => {
        try { await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]); }
        catch (e) { await showMessage(tr("page", "This browser does not let the page copy a picture.")); }
      }, "image/png");
    }
    function saveDataText() { return M && session.lastSeed() !== null ? session.csv() : ""; }
    function saveData() {
      if (session.lastSeed() === null) return;
      download(program.name + ".csv", new Blob([saveDataText()], { type: "text/csv" }));
    }
    // Copies a text, or, where the browser will not, shows it to be copied by hand.
    async function copyText(text, done, byHand) {
      try {
        await navigator.clipboard.writeText(text);
        await showMessage(done);
      } catch (e) {
        await showMessage(byHand);
      }
    }

    // ---- the link's parameters -------------------------------------------------------
    // Text handed to the module for the length of one call.
    function withText(text, use) {
      const size = M.lengthBytesUTF8(text) + 1, p = M._malloc(size);
      M.stringToUTF8(text, p, size);
      try { return use(p); } finally { M._free(p); }
    }
    // The module's text of a call given texts.
    function moduleText(call, ...texts) {
      const next = (pointers) => (pointers.length === texts.length ? M.UTF8ToString(call(...pointers))
                                                                   : withText(texts[pointers.length], (p) => next([...pointers, p])));
      return next([]);
    }
    function linkToThisRun() {
      const url = new URL(location.href);
      url.search = moduleText(program.link.toLastRun, lang, speed);
      url.hash = "";
      return url.href;
    }
    // Reads the page's link in the module: its refusals as [parameter, why].
    function readLink() {
      return moduleText(program.link.read, location.search).split("\n").filter((line) => line).map((line) => {
        const [name, allowed, kind] = line.split("\t");
        return [name, kind === "repeated" ? tr("page", "given more than once") : allowed || tr("page", "unknown parameter")];
      });
    }
    function linkValue(name) { return moduleText(program.link.value, name); }

    // ---- help, About, the end ----------------------------------------------------------
    // The control that had the focus before the help opened gets it back.
    let focusBeforeHelp = null;
    function showHelp() {
      focusBeforeHelp = document.activeElement;
      const frame = $("help-frame");
      const inline = document.getElementById("help-" + lang);
      if (inline) frame.srcdoc = inline.textContent;
      else frame.src = "help/" + program.name + "-page." + lang + ".html";
      $("help-box").setAttribute("aria-label", tr("toolkit", "About this simulation"));
      $("help-box").hidden = false;
      $("help-close").focus();
    }
    function closeHelp() {
      $("help-box").hidden = true;
      if (focusBeforeHelp && focusBeforeHelp !== document.body && focusBeforeHelp.focus) focusBeforeHelp.focus();
      focusBeforeHelp = null;
    }
    // A dialog keeps the focus while it is open: Tab and Shift+Tab go round its controls.
    function keepFocusIn(box, e) {
      const controls = [...box.querySelectorAll("button, input, iframe, textarea, select")]
        .filter((c) => !c.hidden && !c.disabled && c.offsetParent !== null);
      if (!controls.length) return;
      const at = controls.indexOf(document.activeElement);
      const next = e.shiftKey ? (at <= 0 ? controls.length - 1 : at - 1) : (at + 1) % controls.length;
      controls[next].focus();
      e.preventDefault();
    }
    function showAbout() {
      return showMessage(format(tr("toolkit", "About %1"), program.name) + "\n\n" + program.name + " " + program.version + "\n\n" +
                         tr(program.context, program.description) + "\n\n" +
                         tr("toolkit", "One of three teaching simulations: meansim, battlesim and commutesim.") + "\n\n" +
                         tr("toolkit", "Free software under the MIT licence: use, copy, change and share it freely. It comes with no warranty."));
    }
    async function endProgram() {
      if (!(await notesMayGo())) return;
      stopRun();
      notesModified = false;  // the question has been answered
      window.close();
      // A tab that no script opened stays open in most browsers.
      setTimeout(() => {
        if (!window.closed) showMessage(tr("page", "This browser does not let the page close its own tab. Close the tab to end the program."));
      }, 300);
    }

    // ---- menus ---------------------------------------------------------------------
    function closeMenus() {
      for (const t of document.querySelectorAll(".menu-title")) {
        t.setAttribute("aria-expanded", "false");
        t.nextElementSibling.hidden = true;
      }
    }
    function openMenu(title, focusFirst) {
      closeMenus();
      title.setAttribute("aria-expanded", "true");
      const items = title.nextElementSibling;
      items.hidden = false;
      if (focusFirst) {
        const first = items.querySelector("button:not(:disabled)");
        if (first) first.focus();
      }
    }
    function menuOpen() { return document.querySelector('.menu-title[aria-expanded="true"]'); }
    function setupMenus() {
      for (const title of document.querySelectorAll(".menu-title")) {
        title.addEventListener("click", (e) => {
          if (title.getAttribute("aria-expanded") === "true") closeMenus();
          else openMenu(title, e.detail === 0);
        });
        title.addEventListener("mouseenter", () => { if (menuOpen() && menuOpen() !== title) openMenu(title, false); });
        const items = title.nextElementSibling;
        items.addEventListener("keydown", (e) => {
          const buttons = [...items.querySelectorAll("button:not(:disabled)")];
          const i = buttons.indexOf(document.activeElement);
          const titles = [...document.querySelectorAll(".menu-title")];
          const t = titles.indexOf(title);
          if (e.key === "ArrowDown") { e.preventDefault(); buttons[(i + 1) % buttons.length].focus(); }
          else if (e.key === "ArrowUp") { e.preventDefault(); buttons[(i - 1 + buttons.length) % buttons.length].focus(); }
          else if (e.key === "ArrowRight") { e.preventDefault(); openMenu(titles[(t + 1) % titles.length], true); }
          else if (e.key === "ArrowLeft") { e.preventDefault(); openMenu(titles[(t - 1 + titles.length) % titles.length], true); }
          else if (e.key === "Escape") { e.preventDefault(); e.stopPropagation(); closeMenus(); title.focus(); }
          else if (e.key.length === 1 && !e.ctrlKey && !e.altKey) {
            const b = buttons.find((x) => x.dataset.key === e.key.toLowerCase());
            if (b) { e.preventDefault(); b.click(); }
          }
        });
      }
      document.addEventListener("pointerdown", (e) => { if (!e.target.closest(".menu")) closeMenus(); });
      for (const menuItem of document.querySelectorAll(".menu-items button")) {
        menuItem.addEventListener("click", () => {
          closeMenus();
          menuAction(menuItem);
        });
      }
    }
    function menuAction(menuItem) {
      if (menuItem.dataset.speed) return setSpeed(menuItem.dataset.speed);
      if (menuItem.dataset.lang) return setLanguage(menuItem.dataset.lang, true);
      if (program.action(menuItem)) return;
      switch (menuItem.dataset.action) {
        case "new": return clearNotes();
        case "open": return openNotes();
        case "save": return saveNotesTo(program.notesPath);
        case "save-as": return saveNotesAs();
        case "exit": return endProgram();
        case "load-image": $("open-picture").value = ""; return $("open-picture").click();
        case "pause": return setPaused(!run.paused);
        case "step": return stepRun();
        case "stop": return stopRun();
        case "faster": return changeSpeedBy(1);
        case "slower": return changeSpeedBy(-1);
        case "repeat": if (!run.active && session.lastSeed() !== null) session.repeat(); return;
        case "copy-seed": {
          const last = session.lastSeed();
          if (last === null) return;
          const s = seedText(last);
          return copyText(s, format(tr("page", "The run seed %1 has been copied."), s), format(tr("page", "The run seed is %1."), s));
        }
        case "run-with-seed": return runWithSeed();
        case "copy-link": {
          const link = linkToThisRun();
          return copyText(link, format(tr("page", "The link to this run has been copied:\n%1"), link), format(tr("page", "Copy this link:\n%1"), link));
        }
        case "save-data": return saveData();
        case "save-picture": return saveWindowPicture();
        case "copy-picture": return copyWindowPicture();
        case "help": return showHelp();
        case "about": return showAbout();
      }
    }

    // ---- keys ------------------------------------------------------------------------
    // A menu item's shortcut: at once, or, during a run, once the run has ended.
    function shortcut(action) {
      const menuItem = document.querySelector(`.menu-items [data-action="${action}"]`);
      if (run.active) heldClicks.push(menuItem);
      else if (!menuItem.disabled) menuAction(menuItem);
    }
    const Shortcuts = { "F1": "help", "Ctrl+R": "repeat", "Ctrl+Shift+D": "save-data",
                        "Ctrl+Shift+S": "save-picture", "Ctrl+Shift+C": "copy-picture" };
    // The action of a key of the menus' shortcuts ("Ctrl+Shift+D"), or undefined.
    function shortcutOf(e, ctrl) {
      const table = Object.assign({}, Shortcuts, program.shortcuts || {});
      for (const [keys, action] of Object.entries(table)) {
        const parts = keys.split("+"), key = parts.pop();
        if (e.key.toLowerCase() !== key.toLowerCase()) continue;
        if (!parts.includes("Ctrl")) return action;
        if (ctrl && e.shiftKey === parts.includes("Shift")) return action;
      }
      return undefined;
    }
    function setupKeys() {
      document.addEventListener("keydown", (e) => {
        if (messageOpen() || !$("help-box").hidden) {
          if (!$("help-box").hidden && e.key === "Escape") { closeHelp(); e.preventDefault(); }
          else if (e.key === "Tab") keepFocusIn(messageOpen() ? $("message") : $("help-box"), e);
          return;
        }
        const ctrl = e.ctrlKey || e.metaKey;
        let done = true;
        const action = shortcutOf(e, ctrl);
        // Run control's keys act during a run; outside one they are the
        // browser's (print, zoom) and the controls'.
        if (run.active && ((ctrl && (e.key === "p" || e.key === "P")) || e.key === "Pause")) setPaused(!run.paused);
        else if (ctrl && e.key === "ArrowRight" && run.active) stepRun();
        else if (e.key === "Escape" && !menuOpen() && run.active) stopRun();
        else if (run.active && ctrl && (e.key === "+" || e.key === "=")) changeSpeedBy(1);
        else if (run.active && ctrl && e.key === "-") changeSpeedBy(-1);
        else if (run.active && ctrl && e.key === "0") setSpeed("normal");
        else if (e.key === "Escape" && menuOpen()) closeMenus();
        else if (action) shortcut(action);
        else if (e.key === "F10" || (e.altKey && !ctrl && e.key.length === 1)) {
          const titles = [...document.querySelectorAll(".menu-title")];
          const t = e.key === "F10" ? titles[0] : titles.find((x) => x.dataset.key === e.key.toLowerCase());
          if (t) openMenu(t, true); else done = false;
        } else if (e.key === "Enter" && !ctrl && !e.altKey && (e.target === document.body || (e.target.type === "radio"))) {
          // The window's default button.
          $(program.defaultButton).click();
        } else done = false;
        if (done) e.preventDefault();
      });
    }

    // ---- scale to the browser's window --------------------------------------------------
    function fitToWindow() {
      const win = $("window");
      const w = win.offsetWidth, h = win.offsetHeight;
      const fit = Math.min(window.innerWidth / w, window.innerHeight / h);
      // Whole multiples from 100 % up, so that every canvas pixel shows as a
      // square of the same size; below 100 % the window shrinks to fit.
      const scale = fit >= 1 ? Math.floor(fit) : fit;
      win.style.transform = `scale(${scale})`;
      win.style.left = Math.max(0, (window.innerWidth - w * scale) / 2) + "px";
      win.style.top = Math.max(0, (window.innerHeight - h * scale) / 2) + "px";
    }

    // ---- refusals -----------------------------------------------------------------------------
    // The module with every binding checked after its call: a refusal of the
    // session (kept by the module instead of thrown into the script) becomes
    // an Error with its message, which the error display shows.
    function refusalsShown(module) {
      for (const name of Object.keys(module)) {
        const f = module[name];
        if (typeof f !== "function" || !/^_(page|shell)/.test(name) || name === "_shellTakeError") continue;
        module[name] = function (...args) {
          const result = f.apply(this, args);
          // Most calls are refused nothing: an empty text is read without decoding.
          const refusal = module._shellTakeError();
          if (module.HEAPU8[refusal] !== 0) throw new Error(module.UTF8ToString(refusal));
          return result;
        };
      }
      return module;
    }

    // ---- start -------------------------------------------------------------------------------
    let resolveReady, rejectReady;
    const ready = new Promise((res, rej) => { resolveReady = res; rejectReady = rej; });

    async function load(createModule) {
      try {
        const params = new URLSearchParams(location.search);
        let storedLang = null;
        try { storedLang = localStorage.getItem(languageKey); } catch (e) { /* no storage */ }
        lang = params.get("lang") === "ja" || params.get("lang") === "en" ? params.get("lang")
             : storedLang === "ja" || storedLang === "en" ? storedLang : browserLanguage();
        // The window as it will look, while the module loads.
        applyTexts();
        fitToWindow();
        window.addEventListener("resize", fitToWindow);
        try {
          M = refusalsShown(await createModule());
        } catch (e) {
          // A browser refuses the module of a page opened from a folder on
          // disk: say so, and what works instead.
          showMessage(format(tr("page", "The page's program could not be loaded (%1).\nA browser does not load it from a folder on disk: open the page's one file (single/%2.html) instead, or put this folder on a web server."),
                             e && e.message ? e.message : String(e), program.name));
          if (e && typeof e === "object") e.shown = true;
          throw e;
        }
        speeds = [...Array(M._shellSpeedCount()).keys()].map((i) => M.UTF8ToString(M._shellSpeedName(i)));
        program.loaded(M);
        const bad = readLink();
        // A bad parameter: the page opens with the defaults (the language aside).
        const value = (name) => (bad.length ? "" : linkValue(name));
        if (linkValue("lang")) lang = linkValue("lang");
        if (value("speed")) speed = value("speed");
        program.init(value, bad.length === 0);
        setupMenus();
        setupKeys();
        prepareGlyphPictures();
        applyTexts();
        showPictures();
        showRunState();
        $("notes").addEventListener("input", () => { notesModified = true; });
        // Typing in the notes during a run waits for its end.
        $("notes").addEventListener("beforeinput", (e) => {
          if (!run.active) return;
          e.preventDefault();
          const data = e.data !== null ? e.data : e.dataTransfer ? e.dataTransfer.getData("text/plain") : null;
          heldClicks.push({ click: () => applyNotesInput(e.inputType, data) });
        });
        $("open-file").addEventListener("change", (e) => { if (e.target.files[0]) loadNotesFile(e.target.files[0]); });
        $("open-picture").addEventListener("change", (e) => { if (e.target.files[0]) loadPictureFile(e.target.files[0]); });
        $("help-close").addEventListener("click", closeHelp);
        window.addEventListener("beforeunload", (e) => {
          if (notesModified) { e.preventDefault(); e.returnValue = ""; }
        });
        fitToWindow();
        resolveReady();
        for (const [name, why] of bad)
          showMessage(format(tr("page", "The link's parameter %1 is not valid (%2). The page opens with the defaults."), name, why));
        if (value("start") === "1") program.start();
      } catch (e) {
        rejectReady(e);
        throw e;
      }
    }

    api.current = {
      load, ready,
      tr, format, seedText, get lang() { return lang; },
      store, stored, withText,
      showPictures, picturePixels, putRgba, saveCanvas, download,
      ask, showMessage, askYesNo, askYesNoCancel, askForm, showError,
      appendLine, fitToWindow, endProgram, fileBytes, notesText, saveTextFile,
      startRun, onClick, holdDuringRun,
      runState() { return { running: run.active, paused: run.active && run.paused, finished: run.finished }; },
      saveDataText,
      // The module, its bindings checked for refusals.
      get module() { return M; },
    };
    return api.current;
  }

  // The page's shell, once made, is PageShell.current.
  const api = { create, current: null };
  return api;
})();
