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
  // The run's work in one frame, in ms (without pauses, a little less); on a
  // machine too slow for the browser's frame rate, the share of the time
  // between frames it may take instead, so that the run keeps its pace at
  // fewer frames a second.
  const FrameBudget = 14, FrameBudgetNoPauses = 12, FrameShare = 0.75, LongestFrame = 100;
  // The title's name of each speed but the normal one.
  const SpeedTitles = { quarter: "1/4x", half: "1/2x", double: "2x", quadruple: "4x", nopauses: "no pauses" };

  // The shell's own texts, beyond those of the translation files.
  const ShellTexts = {
    ja: {
      "Copy lin&k to this run": "この実行へのリンクをコピー(&K)",
      "&Fit to the window": "ウィンドウに合わせる(&F)",
      "Resume": "再開", "Pause": "一時停止", "Step": "1 ステップ", "Stop": "中止",
      "Run control": "実行の操作",
      "Copy": "コピー",
      "The text has been copied.": "テキストをコピーしました。",
      "Select the text in the box and copy it.": "ボックスのテキストを選択してコピーしてください。",
      "This page is in a frame that does not allow downloads: %1 was not saved.":
        "このページはダウンロードを許可しないフレームの中にあるため、%1 は保存されませんでした。",
      "This page is in a frame of another site, which may not allow downloads. If %1 did not arrive:":
        "このページは別のサイトのフレームの中にあり、ダウンロードが許可されていないことがあります。%1 がダウンロードされなかったときは:",
      "Copy the text from the box below and paste it into a file.": "下のボックスのテキストをコピーして、ファイルに貼り付けてください。",
      "Open the page in a tab of its own to save it: %1": "保存するには、このページを単独のタブで開いてください: %1",
      "The notes have changed.\nSave them as %1 in the browser's downloads?": "メモは変更されています。\nブラウザーのダウンロードに %1 として保存しますか?",
      "The notes you had not saved were kept by the browser and are back. Save them to keep them as a file.":
        "保存していなかったメモをブラウザーが保管していたので、元に戻しました。ファイルとして残すには保存してください。",
      "Reading the picture %1...": "画像 %1 を読み込んでいます...",
      "This page was opened from a file (%1): the link replays the run on this computer, and on any other where the same file is in the same place.":
        "このページはファイル (%1) から開かれています。このリンクは、このコンピューターと、同じファイルが同じ場所にあるコンピューターで、この実行を再現します。",
      "On the site, for anyone:\n%1": "サイトのリンク (だれでも開けます):\n%1",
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
  function textWidth(text, font) {
    textContext.font = cssFontWithFallback(font);
    return Math.round(textContext.measureText(text).width);
  }
  // A text's glyphs as coverage (0..255 a pixel), drawn by the browser for
  // the module to blend (it keeps them).
  function textMask(text, font) {
    const m = fontMetrics(font);
    const w = Math.max(1, textWidth(text, font)), h = Math.max(1, m.height);
    if (textCanvas.width < w || textCanvas.height < h) {
      textCanvas.width = Math.max(textCanvas.width, w);
      textCanvas.height = Math.max(textCanvas.height, h);
    }
    textContext.clearRect(0, 0, w, h);
    textContext.font = cssFontWithFallback(font);
    textContext.fillStyle = "#000000";
    textContext.textBaseline = "alphabetic";
    textContext.fillText(text, 0, m.ascent);
    const data = textContext.getImageData(0, 0, w, h).data;
    const coverage = new Uint8Array(w * h);
    for (let k = 0; k < coverage.length; ++k) coverage[k] = data[4 * k + 3];
    return { w, h, coverage };
  }
  // What the module asks of the browser's text (it keeps the answers).
  window.shellText = {
    width: textWidth,
    height(font) { return fontMetrics(font).height; },
    mask: textMask,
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

  // ---- the notes box -----------------------------------------------------------------
  // A plain-text editor (CodeMirror) in the page's #notes: it lays out only
  // the lines in view, so that the largest notes the page takes keep a run's
  // pace and a keystroke's (a textarea lays out all its text on each change).
  // It keeps a text box's keys: Tab leaves it, Enter starts a line with no
  // indent, Insert does not overwrite; the editor's own line commands are off.
  // #notes answers `value` as a text box does. While `holding()` is true, the
  // user's edits wait: `hold(edit)` gets each, to make once the hold is over.
  const NotesKeys = {
    fallthrough: "default", "Tab": false, "Shift-Tab": false, "Enter": "notesNewline", "Insert": false,
    "Home": "goLineStart", "Ctrl-D": false, "Cmd-D": false, "Ctrl-U": false, "Cmd-U": false,
    "Shift-Ctrl-U": false, "Shift-Cmd-U": false, "Alt-U": false, "Ctrl-[": false, "Ctrl-]": false,
    "Cmd-[": false, "Cmd-]": false, "Alt-Left": false, "Alt-Right": false, "Ctrl-Up": false, "Ctrl-Down": false,
  };
  const UndoKeys = { z: "undo", y: "redo" };
  // Both scroll bars always, as a text box with both has them: the editor's
  // own bars, shown (empty where there is nothing to scroll) and kept clear of.
  function bothScrollBars() {
    const Native = CodeMirror.scrollbarModel.native;
    function Both(place, scroll, cm) { Native.call(this, place, scroll, cm); }
    Both.prototype = Object.create(Native.prototype);
    Both.prototype.update = function (measure) {
      const sizes = Native.prototype.update.call(this, measure);
      const width = measure.nativeBarWidth;
      if (!width) return sizes;  // bars that float over the text, as on a phone
      this.vert.style.display = this.horiz.style.display = "block";
      this.vert.style.bottom = this.horiz.style.right = width + "px";
      return { right: width, bottom: width };
    };
    CodeMirror.scrollbarModel.both = Both;
  }
  function createNotesBox(el, { holding, hold, edited }) {
    CodeMirror.keyMap.notes = NotesKeys;
    bothScrollBars();
    CodeMirror.commands.notesNewline = (cm) => cm.replaceSelection("\n", "end", "+input");
    const cm = CodeMirror(el, {
      value: "", keyMap: "notes", lineWrapping: false, scrollbarStyle: "both", tabSize: 8,
      // The editor's hidden text box takes the keys, an input method's text
      // and a touch keyboard's whole (its editable lines lost characters of
      // Japanese typed quickly).
      inputStyle: "textarea", spellcheck: false, autocorrect: false, autocapitalize: false,
      smartIndent: false, electricChars: false, dragDrop: true, cursorScrollMargin: 0,
    });
    // A screen reader's multi-line text box.
    cm.getInputField().setAttribute("role", "textbox");
    cm.getInputField().setAttribute("aria-multiline", "true");
    // The run's own lines and text put in by the page are not the user's edits.
    const ownOrigins = new Set(["setValue", "notes-end"]);
    cm.on("beforeChange", (editor, change) => {
      if (!holding() || ownOrigins.has(change.origin)) return;
      change.cancel();
      const text = change.text.join("\n");
      if (change.origin === "+delete" || change.origin === "cut") {
        // A deletion is made again around the caret, the same many
        // characters before and after it, or of the selection.
        const head = cm.indexFromPos(cm.getCursor("head"));
        const before = head - cm.indexFromPos(change.from), after = cm.indexFromPos(change.to) - head;
        hold(() => {
          if (cm.somethingSelected()) { cm.replaceSelection("", "end", "+delete"); return; }
          const at = cm.indexFromPos(cm.getCursor());
          cm.replaceRange("", cm.posFromIndex(Math.max(0, at - before)), cm.posFromIndex(at + after), "+delete");
        });
      } else {
        // Typing, a paste or a drop goes in where the caret is then.
        hold(() => cm.replaceSelection(text, "end", change.origin || "+input"));
      }
    });
    // A file dropped on the box is not read into it (File > Open reads a
    // notes file, with its checks); dropped text goes in as typed text does.
    cm.on("drop", (editor, e) => { if (e.dataTransfer && e.dataTransfer.files.length) e.preventDefault(); });
    cm.on("keydown", (editor, e) => {
      const undo = (e.ctrlKey || e.metaKey) && !e.altKey && UndoKeys[e.key.toLowerCase()];
      if (!undo || !holding()) return;
      e.preventDefault();
      hold(() => cm.execCommand(undo === "undo" && !e.shiftKey ? "undo" : "redo"));
    });
    cm.on("changes", (editor, changes) => {
      if (changes.some((c) => !ownOrigins.has(c.origin))) edited();
    });
    Object.defineProperty(el, "value", {
      get: () => cm.getValue(),
      set: (text) => { cm.setValue(String(text)); cm.clearHistory(); },
    });
    return {
      editor: cm,
      get value() { return cm.getValue(); },
      set value(text) { el.value = text; },
      // A line at the end, on a line of its own, shown. As a text box does
      // with a line added to it, undo then goes no further back.
      appendLine(line) {
        const last = cm.lastLine(), end = cm.getLine(last).length;
        cm.replaceRange(end === 0 ? line + "\n" : "\n" + line, { line: last, ch: end }, null, "notes-end");
        cm.clearHistory();
        cm.scrollTo(null, cm.getScrollInfo().height);
      },
      setLabel(text) { cm.getInputField().setAttribute("aria-label", text); },
    };
  }

  // The boxes every page has beside its window: the message box, the help
  // box, and the pickers of a notes file and a picture file.
  const Boxes = `
<div id="message" role="alertdialog" aria-modal="true" aria-labelledby="message-text" hidden>
  <div id="message-text"></div>
  <input id="message-input" type="text" hidden aria-labelledby="message-text">
  <textarea id="message-copy" readonly hidden aria-labelledby="message-text"></textarea>
  <div id="message-form" hidden></div>
  <div id="message-buttons"></div>
</div>
<div id="help-box" role="dialog" aria-modal="true" aria-label="Help" hidden>
  <iframe id="help-frame" title="Help"></iframe>
  <button id="help-close">OK</button>
</div>
<div id="working" role="status" hidden></div>
<div id="run-bar" role="toolbar" hidden>
  <button id="run-pause" data-tr="page" data-text="Pause"></button>
  <button id="run-step" data-tr="page" data-text="Step"></button>
  <button id="run-stop" data-tr="page" data-text="Stop"></button>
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
  //              lastSeed() (null before the first run), repeat(), csv(),
  //              and holdCharts(held) where the steps can leave the drawing
  //              of their charts to the end of a frame's steps }
  //   shown(afresh)       shows what the session has drawn (afresh: figures
  //                       computed now rather than as the run last showed them)
  //   summary()           the screen reader's summary, or ""
  //   action(item)        its own menu items; true when it took the item
  //   runStateShown()     the menus have been set for a run's start or end
  //                       (its own items' state after the shell's)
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
    const run = { active: false, paused: false, finished: false, frame: 0, lastFrame: 0 };
    const heldClicks = [];
    let notesModified = false;
    let notesFile = "";  // the file the notes came from or went to last
    let unreadableFile = "";

    document.getElementById("stage").insertAdjacentHTML("afterend", Boxes);
    const notes = createNotesBox($("notes"), {
      holding: () => run.active,
      hold: (edit) => heldClicks.push({ click: edit }),
      edited: () => { notesModified = true; keepNotes(); },
    });
    $("window").insertAdjacentHTML("afterbegin", '<div id="titlebar"><span id="window-title"></span></div>');

    // Served from the site over http or https, the page has the site's
    // service worker keep the site for use with no network (the one file has
    // no manifest and keeps itself).
    if ("serviceWorker" in navigator && /^https?:$/.test(location.protocol) && document.querySelector('link[rel="manifest"]'))
      navigator.serviceWorker.register("sw.js").catch(() => { /* a site with no worker: online only */ });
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
      notes.setLabel(tr("page", "Notes"));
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
    // Each picture is kept at the core's size in a canvas of its own and
    // drawn into the page's canvas at the device's resolution: crisp where
    // the factor is whole, smooth where it is not, so that no row of the
    // core's pixels is dropped at any size.
    const images = [], sources = [];
    const factors = [];  // device pixels per core pixel of each picture
    function drawPicture(i) {
      const canvas = $(program.pictures[i]), source = sources[i];
      if (!source) return;
      const f = factors[i] || 1;
      const w = Math.max(1, Math.round(source.width * f)), h = Math.max(1, Math.round(source.height * f));
      if (canvas.width !== w || canvas.height !== h) { canvas.width = w; canvas.height = h; }
      const g = canvas.getContext("2d");
      g.imageSmoothingEnabled = Math.abs(f - Math.round(f)) > 1e-3;
      // Made larger, a plain blend of neighbours is smooth enough and a
      // quarter of the work a frame; made smaller, the finer filter keeps
      // every thin line.
      g.imageSmoothingQuality = f < 1 ? "high" : "low";
      g.drawImage(source, 0, 0, w, h);
    }
    // The factor of each picture as the page now lays it out.
    function sizePictures() {
      (program.pictures || []).forEach((id, i) => {
        const canvas = $(id), box = canvas.getBoundingClientRect();
        const coreWidth = sources[i] ? sources[i].width : canvas.width;
        const f = box.width > 0 ? (box.width / coreWidth) * (window.devicePixelRatio || 1) : 1;
        if (Math.abs(f - (factors[i] || 0)) < 1e-3) return;
        factors[i] = f;
        drawPicture(i);
      });
    }
    // The pictures drawn on since they were last shown: one upload each.
    function showPictures() {
      (program.pictures || []).forEach((id, i) => {
        if (!M._shellPictureChanged(i)) return;
        const w = M._shellPictureWidth(i), h = M._shellPictureHeight(i);
        if (!images[i] || images[i].width !== w || images[i].height !== h) {
          images[i] = new ImageData(w, h);
          sources[i] = document.createElement("canvas");
          sources[i].width = w;
          sources[i].height = h;
          if (!factors[i]) {
            const box = $(id).getBoundingClientRect();
            factors[i] = box.width > 0 ? (box.width / w) * (window.devicePixelRatio || 1) : 1;
          }
        }
        images[i].data.set(new Uint8ClampedArray(M.HEAPU8.buffer, M._shellPictureRgba(i), w * h * 4));
        sources[i].getContext("2d").putImageData(images[i], 0, 0);
        drawPicture(i);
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
    // The window's title bar shows its title and the run's state, as the
    // desktop's does; the browser's tab shows what the page is.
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
      $("window-title").textContent = title;
      $("titlebar").classList.toggle("paused", paused);
      document.title = tr("page", program.pageTitle || program.title);
    }
    // The summary in the live region: when a run ends, is paused or takes a
    // step, and when the page's picture changes otherwise (not as a run goes).
    function announce() {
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
      run.lastFrame = 0;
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
      const sinceLast = run.lastFrame ? Math.min(now - run.lastFrame, LongestFrame) : 0;
      run.lastFrame = now;
      if (!run.paused) {
        const until = now + Math.max(speed === "nopauses" ? FrameBudgetNoPauses : FrameBudget, FrameShare * sinceLast);
        // The frame's steps draw the charts once, after the last of them.
        holdCharts(true);
        while (M._shellClockDue() <= now) {
          M._shellClockStepEnded(now);
          if (session.finished()) { holdCharts(false); endRun(); break; }
          takeStep(now);
          if (performance.now() >= until) break;
        }
        holdCharts(false);
      }
      if (run.active) {
        showRun(false);
        run.frame = requestAnimationFrame(frame);
      }
    }
    function holdCharts(held) { if (session.holdCharts) session.holdCharts(held); }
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
      if (paused) { program.shown(true); announce(true); }
      else M._shellClockRestart(performance.now());
      showRunState();
    }
    function stepRun() {
      if (!run.active || !run.paused) return;
      takeStep(performance.now());
      if (session.finished()) { endRun(); return; }
      showRun(true);
      announce(true);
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
        if (!b.dataset.speed && !b.dataset.size && !b.classList.contains("submenu-title") && !runControl.includes(b.dataset.action))
          b.disabled = run.active;
      if (!M || session.lastSeed() === null) for (const a of ["repeat", "copy-seed", "copy-link", "save-data"]) item(a).disabled = true;
      applyTextOfRepeat();
      showTitle();
      // On a touch screen a run has its buttons on the screen while it lasts.
      const bar = $("run-bar");
      bar.hidden = !(run.active && touchScreen());
      const pause = $("run-pause");
      pause.dataset.text = run.paused ? "Resume" : "Pause";
      pause.setAttribute("aria-pressed", String(run.active && run.paused));
      setMenuText(pause, tr("page", pause.dataset.text));
      $("run-step").disabled = !run.active;
      if (program.runStateShown) program.runStateShown();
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
    // A message with a text to copy: a read-only box of it, Copy and OK.
    async function showText(message, text) {
      const box = $("message-copy");
      box.value = text;
      box.hidden = false;
      try {
        const answer = await ask(message, [["copy", tr("page", "Copy")], ["ok", tr("page", "OK")]]);
        if (answer === "copy") await copyText(text, tr("page", "The text has been copied."), tr("page", "Select the text in the box and copy it."));
      } finally {
        box.hidden = true;
        box.value = "";
      }
    }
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
    function appendLine(line) { notes.appendLine(line); }
    function currentNotesFile() { return notesFile || program.notesPath; }
    // A text file saved as a download: CR LF line ends, UTF-8.
    function saveTextFile(name, text) {
      const crlf = text.replace(/\n/g, "\r\n");
      return saveFile(baseName(name), new Blob([new TextEncoder().encode(crlf)], { type: "text/plain" }), text);
    }
    async function saveNotesTo(name) {
      const overUnreadable = unreadableFile !== "" && unreadableFile === name;
      if (overUnreadable && (await askYesNo(format(tr(program.context, "ファイル %1 には読めない文字がありました。\n上書きすると、その文字は失われます。上書きしますか?"), baseName(name)))) !== "yes")
        return false;
      saveTextFile(name, notes.value);
      notesModified = false;
      keepNotes();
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
      // The page saves by a download: the question says so.
      const answer = await askYesNoCancel(format(tr("page", "The notes have changed.\nSave them as %1 in the browser's downloads?"),
                                                 baseName(currentNotesFile())));
      if (answer !== "cancel" || !wasPaused) setPaused(wasPaused);
      if (answer === "yes") return saveNotesTo(currentNotesFile());
      return answer === "no";
    }
    async function clearNotes() {
      if (!(await notesMayGo())) return;
      notes.value = "";
      notesModified = false;
      notesFile = "";
      keepNotes();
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
      notes.value = decoded.text;
      notesModified = false;
      notesFile = name;
      keepNotes();
      if (decoded.clean) { if (unreadableFile === name) unreadableFile = ""; return; }
      unreadableFile = name;
      await showMessage(format(tr(program.context, "ファイル %1 には読めない文字があります。\n読めなかった文字は � で示しています。"), name));
    }
    // Changed notes are kept in the browser's storage too (a tablet's browser
    // may leave the page without asking), a second after the last change;
    // saved or cleared notes are forgotten there.
    const notesKey = program.name + ".notes";
    let keepTimer = 0;
    function storeNotes() {
      clearTimeout(keepTimer);
      keepTimer = 0;
      try {
        if (notesModified) localStorage.setItem(notesKey, notes.value);
        else localStorage.removeItem(notesKey);
      } catch (e) { /* no storage, or the notes are too large for it */ }
    }
    function keepNotes() {
      clearTimeout(keepTimer);
      keepTimer = setTimeout(storeNotes, 1000);
    }
    // A page being left or hidden (a tablet switching apps) keeps them at once.
    document.addEventListener("visibilitychange", () => { if (document.visibilityState === "hidden" && keepTimer) storeNotes(); });
    window.addEventListener("pagehide", () => { if (keepTimer) storeNotes(); });
    // Notes kept from a visit that ended without saving them come back.
    function restoreNotes() {
      let kept = null;
      try { kept = localStorage.getItem(notesKey); } catch (e) { return; }
      if (kept === null || kept === notes.value) return;
      notes.value = kept;
      notesModified = true;
      showMessage(tr("page", "The notes you had not saved were kept by the browser and are back. Save them to keep them as a file."));
    }
    // ---- a picture file (Load Image) ------------------------------------------------
    // Decoded by the core, as the desktop decodes it, with its checks and messages.
    // The last picture chosen wins over one still being read.
    let pictureChoice = 0;
    async function loadPictureFile(file) {
      const choice = ++pictureChoice;
      if (file.size > M._shellBitmapFileLimit()) { await showMessage(M.UTF8ToString(M._shellBitmapTooLargeError())); return; }
      const canvas = $(program.picture);
      canvas.setAttribute("aria-busy", "true");
      document.body.classList.add("working");
      $("working").textContent = format(tr("page", "Reading the picture %1..."), file.name);
      $("working").hidden = false;
      try {
        const bytes = await fileBytes(file);
        if (!bytes || choice !== pictureChoice) return;
        // The busy cursor shows before a long decode holds the page.
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        if (choice !== pictureChoice) return;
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
      } finally {
        if (choice === pictureChoice) {
          canvas.removeAttribute("aria-busy");
          document.body.classList.remove("working");
          $("working").hidden = true;
        }
      }
    }

    // ---- downloads ---------------------------------------------------------------
    // Whether the frame the page is in refuses downloads (a learning
    // platform's sandbox without allow-downloads): true or false, or null
    // where it cannot be told (a frame of another site's page).
    function downloadsRefused() {
      if (window.top === window.self) return false;
      let frame = null;
      try { frame = window.frameElement; } catch (e) { return null; }
      if (!frame) return null;
      return frame.hasAttribute("sandbox") && !frame.sandbox.contains("allow-downloads");
    }
    // A file as a download. Where the page's frame refuses downloads, or may,
    // the page says so and offers a text's contents to copy instead.
    async function saveFile(name, blob, text) {
      const refused = downloadsRefused();
      if (refused !== true) download(name, blob);
      if (refused === false) return;
      const why = format(tr("page", refused ? "This page is in a frame that does not allow downloads: %1 was not saved."
                                            : "This page is in a frame of another site, which may not allow downloads. If %1 did not arrive:"), name);
      if (text !== undefined) await showText(why + "\n" + tr("page", "Copy the text from the box below and paste it into a file."), text);
      else await showMessage(why + "\n" + format(tr("page", "Open the page in a tab of its own to save it: %1"), location.href));
    }

    // ---- export ------------------------------------------------------------------
    // A canvas as a PNG download; a picture of the module's at the core's size.
    function saveCanvas(id, name) {
      const i = (program.pictures || []).indexOf(id);
      (i >= 0 && sources[i] ? sources[i] : $(id)).toBlob((blob) => saveFile(name, blob), "image/png");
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
      // At the device's resolution, as the screen shows it.
      const f = scale * (window.devicePixelRatio || 1);
      const picture = document.createElement("canvas");
      const width = client.offsetWidth, height = client.offsetHeight + (statusShown ? status.offsetHeight : 0);
      picture.width = Math.round(width * f);
      picture.height = Math.round(height * f);
      const g = picture.getContext("2d");
      g.scale(f, f);
      g.imageSmoothingEnabled = f < 1 || Math.abs(f - Math.round(f)) > 1e-3;
      g.fillStyle = "#f0f0f0";
      g.fillRect(0, 0, width, height);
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
        // The notes' lines where the screen shows them: the editor's own
        // place for each line in view, and its clip.
        notes(el) {
          const b = box(el), cm = notes.editor, cs = getComputedStyle(cm.getWrapperElement());
          frame(b, "#ffffff", "#767676");
          const view = box(cm.getWrapperElement()), info = cm.getScrollInfo();
          g.save();
          g.beginPath();
          g.rect(view.x, view.y, info.clientWidth, info.clientHeight);
          g.clip();
          g.font = cs.font;
          g.fillStyle = cs.color;
          g.textAlign = "left";
          g.textBaseline = "alphabetic";
          const m = g.measureText("Mg");
          const ascent = m.fontBoundingBoxAscent, descent = m.fontBoundingBoxDescent;
          const first = cm.lineAtHeight(info.top, "local"), last = cm.lineAtHeight(info.top + info.clientHeight, "local");
          for (let i = first; i <= last; ++i) {
            const at = cm.charCoords({ line: i, ch: 0 }, "window");
            const top = (at.top - origin.top) / scale, height = (at.bottom - at.top) / scale;
            g.fillText(cm.getLine(i), (at.left - origin.left) / scale, top + (height - (ascent + descent)) / 2 + ascent);
          }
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
      windowPicture().toBlob((blob) => saveFile(program.name + ".png", blob), "image/png");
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
      const text = saveDataText();
      return saveFile(program.name + ".csv", new Blob([text], { type: "text/csv" }), text);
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
    // The link to the last run, and what it does where it cannot simply be
    // opened by anyone (a page opened from a file).
    function copyLink() {
      if (session.lastSeed() === null) return;
      const link = linkToThisRun();
      let note = "";
      if (location.protocol === "file:") {
        note = "\n\n" + format(tr("page", "This page was opened from a file (%1): the link replays the run on this computer, and on any other where the same file is in the same place."),
                                baseName(decodeURIComponent(location.pathname)));
        const site = window.shellSiteAddress;
        if (site) {
          const onSite = new URL(program.name + ".html", site.endsWith("/") ? site : site + "/");
          onSite.search = new URL(link).search;
          note += "\n\n" + format(tr("page", "On the site, for anyone:\n%1"), onSite.href);
        }
      }
      return copyText(link, format(tr("page", "The link to this run has been copied:\n%1"), link) + note,
                      format(tr("page", "Copy this link:\n%1"), link) + note);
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
    // A menu's items at its own level: its buttons and its submenus' titles.
    function levelItems(items) {
      return [...items.children].flatMap((c) => (c.tagName === "BUTTON" ? [c] : c.classList.contains("submenu") ? [c.firstElementChild] : []));
    }
    function closeSubmenus(within) {
      for (const t of within.querySelectorAll(".submenu-title")) {
        t.setAttribute("aria-expanded", "false");
        t.nextElementSibling.hidden = true;
      }
    }
    function closeMenus() {
      for (const t of document.querySelectorAll(".menu-title")) {
        t.setAttribute("aria-expanded", "false");
        t.nextElementSibling.hidden = true;
      }
      closeSubmenus(document);
    }
    function openMenu(title, focusFirst) {
      closeMenus();
      title.setAttribute("aria-expanded", "true");
      const items = title.nextElementSibling;
      items.hidden = false;
      if (focusFirst) {
        const first = levelItems(items).find((b) => !b.disabled);
        if (first) first.focus();
      }
    }
    function openSubmenu(title, focusFirst) {
      closeSubmenus(title.closest(".menu-items"));
      title.setAttribute("aria-expanded", "true");
      const items = title.nextElementSibling;
      items.hidden = false;
      if (focusFirst) {
        const first = levelItems(items).find((b) => !b.disabled);
        if (first) first.focus();
      }
    }
    function menuOpen() { return document.querySelector('.menu-title[aria-expanded="true"]'); }
    function setupMenus() {
      const titles = [...document.querySelectorAll(".menu-title")];
      for (const title of titles) {
        title.addEventListener("click", (e) => {
          if (title.getAttribute("aria-expanded") === "true") closeMenus();
          else openMenu(title, e.detail === 0);
        });
        title.addEventListener("mouseenter", () => { if (menuOpen() && menuOpen() !== title) openMenu(title, false); });
      }
      // The keys of a menu or a submenu: arrows, Escape and the access keys of its own level.
      for (const items of document.querySelectorAll(".menu-items")) {
        const owner = items.previousElementSibling;  // the menu's or the submenu's title
        const nested = owner.classList.contains("submenu-title");
        items.addEventListener("keydown", (e) => {
          const buttons = levelItems(items).filter((b) => !b.disabled);
          const i = buttons.indexOf(document.activeElement);
          const top = owner.closest(".menu").querySelector(".menu-title");
          const t = titles.indexOf(top);
          if (e.key === "ArrowDown") buttons[(i + 1) % buttons.length].focus();
          else if (e.key === "ArrowUp") buttons[(i - 1 + buttons.length) % buttons.length].focus();
          else if (e.key === "ArrowRight" && document.activeElement.classList.contains("submenu-title"))
            openSubmenu(document.activeElement, true);
          else if (e.key === "ArrowRight") openMenu(titles[(t + 1) % titles.length], true);
          else if ((e.key === "ArrowLeft" || e.key === "Escape") && nested) {
            owner.setAttribute("aria-expanded", "false");
            items.hidden = true;
            owner.focus();
          } else if (e.key === "ArrowLeft") openMenu(titles[(t - 1 + titles.length) % titles.length], true);
          else if (e.key === "Escape") { closeMenus(); top.focus(); }
          else if (e.key.length === 1 && !e.ctrlKey && !e.altKey) {
            const b = buttons.find((x) => x.dataset.key === e.key.toLowerCase());
            if (!b) return;
            b.click();
          } else return;
          e.preventDefault();
          e.stopPropagation();
        });
      }
      document.addEventListener("pointerdown", (e) => { if (!e.target.closest(".menu")) closeMenus(); });
      for (const title of document.querySelectorAll(".submenu-title")) {
        // A click or a tap opens it (the mouse may have opened it already).
        title.addEventListener("click", (e) => openSubmenu(title, e.detail === 0));
        title.addEventListener("mouseenter", () => openSubmenu(title, false));
      }
      for (const menuItem of document.querySelectorAll(".menu-items button:not(.submenu-title)")) {
        // Another item of the same menu closes a submenu the mouse left open.
        menuItem.addEventListener("mouseenter", () => {
          const items = menuItem.parentElement;
          for (const t of items.querySelectorAll(":scope > .submenu > .submenu-title")) {
            t.setAttribute("aria-expanded", "false");
            t.nextElementSibling.hidden = true;
          }
        });
        menuItem.addEventListener("click", () => {
          closeMenus();
          menuAction(menuItem);
        });
      }
    }
    function menuAction(menuItem) {
      if (menuItem.dataset.speed) return setSpeed(menuItem.dataset.speed);
      if (menuItem.dataset.lang) return setLanguage(menuItem.dataset.lang, true);
      if (menuItem.dataset.size) return setSize(menuItem.dataset.size, true);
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
        case "copy-link": return copyLink();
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
    // The menus' shortcuts: keys that browsers leave to a page. Where the
    // desktop's key is the browser's own (Ctrl+T opens a tab, Ctrl+R reloads,
    // Ctrl+Shift+C inspects), the page has Alt+Shift with the same letter.
    const Shortcuts = { "F1": "help", "Alt+Shift+R": "repeat", "Ctrl+Shift+D": "save-data",
                        "Ctrl+Shift+S": "save-picture", "Alt+Shift+C": "copy-picture" };
    const shortcuts = () => Object.assign({}, Shortcuts, program.shortcuts || {});
    // The action of a key of the menus' shortcuts, or undefined. Letters go by
    // the key's place, which Option on a Mac does not change.
    function shortcutOf(e) {
      for (const [keys, action] of Object.entries(shortcuts())) {
        const parts = keys.split("+"), key = parts.pop();
        const pressed = key.length === 1 ? e.code === "Key" + key.toUpperCase() : e.key === key;
        if (pressed && (e.ctrlKey || e.metaKey) === parts.includes("Ctrl") && e.altKey === parts.includes("Alt") &&
            e.shiftKey === parts.includes("Shift"))
          return action;
      }
      return undefined;
    }
    // The menus show the shortcuts that act.
    function showShortcuts() {
      for (const [keys, action] of Object.entries(shortcuts())) {
        const el = document.querySelector(`.menu-items [data-action="${action}"]`);
        if (el) el.dataset.keys = keys;
      }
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
        const action = shortcutOf(e);
        // Run control's keys act during a run; outside one they are the
        // browser's (print, zoom) and the controls'.
        if (run.active && ((ctrl && !e.altKey && (e.key === "p" || e.key === "P")) || e.key === "Pause")) setPaused(!run.paused);
        else if (ctrl && e.key === "ArrowRight" && run.active) stepRun();
        else if (e.key === "Escape" && !menuOpen() && run.active) stopRun();
        else if (run.active && ctrl && (e.key === "+" || e.key === "=")) changeSpeedBy(1);
        else if (run.active && ctrl && e.key === "-") changeSpeedBy(-1);
        else if (run.active && ctrl && e.key === "0") setSpeed("normal");
        else if (e.key === "Escape" && menuOpen()) closeMenus();
        else if (action) shortcut(action);
        else if ((e.key === "F10" && !e.shiftKey) || (e.altKey && !ctrl && !e.shiftKey && e.key.length === 1)) {
          const t = e.key === "F10" ? titles()[0] : titles().find((x) => x.dataset.key === e.key.toLowerCase());
          if (t) openMenu(t, true); else done = false;
        } else if (e.key === "Enter" && !ctrl && !e.altKey && (e.target === document.body || (e.target.type === "radio"))) {
          // The window's default button.
          $(program.defaultButton).click();
        } else done = false;
        if (done) e.preventDefault();
      });
    }
    const titles = () => [...document.querySelectorAll(".menu-title")];

    // ---- run control on a touch screen ------------------------------------------------
    function setupRunBar() {
      $("run-bar").setAttribute("aria-label", tr("page", "Run control"));
      $("run-pause").addEventListener("click", () => setPaused(!run.paused));
      // One tap: the run holds still and takes a step.
      $("run-step").addEventListener("click", () => { setPaused(true); stepRun(); });
      $("run-stop").addEventListener("click", () => stopRun());
    }

    // ---- scale to the browser's window --------------------------------------------------
    // View > Size: the window fitted to the browser's, or at a size of its own;
    // the submenu's title as [context, text] and its sizes as [size, context, text].
    const SizeMenu = {
      title: ["toolkit::WindowSize", "Si&ze"],
      items: [["fit", "page", "&Fit to the window"], ["1", "toolkit::WindowSize", "&100 %"],
        ["1.25", "toolkit::WindowSize", "1&25 %"], ["1.5", "toolkit::WindowSize", "1&50 %"],
        ["2", "toolkit::WindowSize", "20&0 %"]],
    };
    const Sizes = SizeMenu.items.map(([choice]) => choice);
    const sizeKey = program.name + ".size";
    let size = "fit";
    // A touch screen: large rows, and run control on the screen during a run.
    const touchScreen = () => window.matchMedia("(pointer: coarse)").matches;
    // A phone held upright gets the page's stacked layout where it has one.
    const stackedLayout = () => !!program.stacked && window.innerWidth < 600 && window.innerWidth < window.innerHeight;
    function fitToWindow() {
      const win = $("window");
      const stacked = stackedLayout();
      document.body.classList.toggle("stacked", stacked);
      document.body.classList.toggle("touch", touchScreen());
      let scale = 1;
      if (stacked) {
        win.style.transform = "";
        win.style.left = win.style.top = "0px";
      } else {
        const w = win.offsetWidth, h = win.offsetHeight;
        // On a touch screen the run's buttons have their row under the window.
        const free = window.innerHeight - (touchScreen() ? $("run-bar").offsetHeight || 56 : 0);
        const fit = Math.min(window.innerWidth / w, free / h);
        scale = size === "fit" ? fit : Number(size);
        win.style.transform = `scale(${scale})`;
        win.style.left = Math.max(0, (window.innerWidth - w * scale) / 2) + "px";
        win.style.top = Math.max(0, (free - h * scale) / 2) + "px";
      }
      // Rows the size of a finger whatever the scale (the style sheet's touch rules).
      win.style.setProperty("--scale", String(scale));
      sizePictures();
    }
    function setSize(choice, remember) {
      if (!Sizes.includes(choice)) return;
      size = choice;
      if (remember) try { localStorage.setItem(sizeKey, choice); } catch (e) { /* no storage */ }
      for (const b of document.querySelectorAll("[data-size]")) b.setAttribute("aria-checked", String(b.dataset.size === size));
      fitToWindow();
    }
    // The View menu's Size submenu, on every page.
    function addSizeMenu() {
      const language = document.querySelector(".menu-items > [data-lang]");
      if (!language) return;
      let before = language;
      while (before.previousElementSibling && before.previousElementSibling.tagName === "HR") before = before.previousElementSibling;
      const item = (role, context, text) => {
        const b = document.createElement("button");
        b.setAttribute("role", role);
        b.dataset.tr = context;
        b.dataset.text = text;
        return b;
      };
      const submenu = document.createElement("div");
      submenu.className = "submenu";
      const title = item("menuitem", ...SizeMenu.title);
      title.className = "submenu-title";
      title.setAttribute("aria-haspopup", "menu");
      title.setAttribute("aria-expanded", "false");
      const items = document.createElement("div");
      items.className = "menu-items";
      items.setAttribute("role", "menu");
      items.hidden = true;
      for (const [choice, context, text] of SizeMenu.items) {
        const b = item("menuitemradio", context, text);
        b.dataset.size = choice;
        items.append(b);
      }
      submenu.append(title, items);
      before.before(submenu);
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
        addSizeMenu();
        showShortcuts();
        let storedSize = null;
        try { storedSize = localStorage.getItem(sizeKey); } catch (e) { /* no storage */ }
        if (Sizes.includes(storedSize)) size = storedSize;
        // The window as it will look, while the module loads.
        for (const b of document.querySelectorAll("[data-size]")) b.setAttribute("aria-checked", String(b.dataset.size === size));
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
        setupRunBar();
        prepareGlyphPictures();
        applyTexts();
        showPictures();
        showRunState();
        $("open-file").addEventListener("change", (e) => { if (e.target.files[0]) loadNotesFile(e.target.files[0]); });
        $("open-picture").addEventListener("change", (e) => { if (e.target.files[0]) loadPictureFile(e.target.files[0]); });
        $("help-close").addEventListener("click", closeHelp);
        window.addEventListener("beforeunload", (e) => {
          if (notesModified) { e.preventDefault(); e.returnValue = ""; }
        });
        fitToWindow();
        restoreNotes();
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
      showPictures, picturePixels, putRgba, saveCanvas, download, windowPicture, announce,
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
