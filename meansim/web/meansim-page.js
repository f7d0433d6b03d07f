// meansim's page: the window's controls in HTML over the core compiled to
// WebAssembly (meansim.js). The core draws the charts on its own surfaces,
// the browser draws their text (meansimText) and shows the surfaces in the
// page's canvases. A run is taken step by step on the browser's frame
// clock, paced as the desktop paces it: a sample is a step of 2 ms.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const ProgramVersion = "0.1.0";
  const NotesFilePath = "e:\\class\\St971Memo.txt";
  const TextAreaLimit = 4 * 1024 * 1024;
  const TextAreaLineLimit = 16 * 1024;
  const MaxSeed = 999999999999999;
  const SampleSizes = [10, 30, 50, 100];
  const RepetitionCounts = [100, 500, 1000, 2000];
  const StepPace = 2;  // ms at the normal pace
  const LongestCatchUp = 100;  // ms: a longer stall is not made up for
  const Speeds = ["quarter", "half", "normal", "double", "quadruple", "nopauses"];
  const SpeedFactors = { quarter: 0.25, half: 0.5, normal: 1, double: 2, quadruple: 4, nopauses: 0 };
  const SpeedNames = { quarter: "1/4x", half: "1/2x", double: "2x", quadruple: "4x", nopauses: "no pauses" };
  const Charts = ["population", "sample", "distribution"];
  const Shapes = [[0.4, 0.2, 0.1, 0.1, 0.2], [0.2, 0.2, 0.2, 0.2, 0.2], [0.1, 0.2, 0.4, 0.2, 0.1],
                  [0.4, 0.3, 0.15, 0.1, 0.05], [0.35, 0.1, 0.1, 0.1, 0.35]];
  const StorageKeys = { statistics: "meansim.view.statistics", scales: "meansim.view.scales",
                        editing: "meansim.population.editing", lang: "meansim.language" };

  // The page's own texts, beyond those of the translation files.
  const PageTexts = {
    ja: {
      "Copy &link to this run": "この実行へのリンクをコピー(&L)",
      "The link's parameter %1 is not valid (%2). The page opens with the defaults.":
        "リンクのパラメーター %1 は正しくありません (%2)。既定の設定で開きます。",
      "unknown parameter": "知らないパラメーター",
      "The link to this run has been copied:\n%1": "この実行へのリンクをコピーしました:\n%1",
      "The run seed %1 has been copied.": "シード %1 をコピーしました。",
      "Copy this link:\n%1": "このリンクをコピーしてください:\n%1",
      "The run seed is %1.": "この実行のシードは %1 です。",
      "This browser does not let the page close its own tab. Close the tab to end the program.":
        "このブラウザーでは、ページが自分のタブを閉じられません。終了するにはタブを閉じてください。",
      "Save the notes as:": "メモを保存するファイル名:",
      "Yes": "はい", "No": "いいえ", "Cancel": "キャンセル", "OK": "OK",
      "Samples drawn: %1. Sample means: mean %2, SD %3.": "標本数 %1。標本平均: 平均 %2、SD %3。",
      "This browser does not let the page copy a picture.": "このブラウザーでは、ページが画像をコピーできません。",
      "Samples drawn": "標本の番号", "Notes": "メモ", "Logo": "ロゴ", "Menu": "メニュー",
    },
    en: {},
  };

  // ---- language ---------------------------------------------------------
  let lang = "en";
  function tr(context, text) {
    if (context === "page") return (PageTexts[lang] && PageTexts[lang][text]) || text;
    if (!context) return text;
    const table = (window.meansimTexts || {})[lang] || {};
    const key = context + "\u0004" + text;
    return Object.prototype.hasOwnProperty.call(table, key) ? table[key] : text;
  }
  function format(pattern, ...args) {
    return pattern.replace(/%([1-9])/g, (m, d) => (d - 1 < args.length ? String(args[d - 1]) : m));
  }
  // The core's texts: the same table.
  window.meansimTranslate = (context, text) => tr(context, text);

  function browserLanguage() {
    const langs = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || "en"];
    return /^ja\b/i.test(langs[0] || "") ? "ja" : "en";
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
  function escapeHtml(s) {
    return s.replace(/[&<>"]/g, (c) => ({ "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;" }[c]));
  }

  function applyTexts() {
    document.documentElement.lang = lang;
    for (const el of document.querySelectorAll("[data-text]")) {
      let text = tr(el.dataset.tr || "", el.dataset.text);
      if (el.dataset.action === "about") text = format(text, "meansim");
      if (el.dataset.action === "repeat" && M && M._pageHasLastRun())
        text = format(tr("toolkit::RunExport", "&Repeat run (seed %1)"), seedText(M._pageLastSeed()));
      const m = menuHtml(text);
      el.innerHTML = "<span>" + m.html + "</span>" + (el.dataset.keys ? '<span class="keys">' + el.dataset.keys + "</span>" : "");
      el.dataset.key = m.key;
      el.setAttribute("aria-label", m.plain);
    }
    for (const b of document.querySelectorAll("[data-lang]"))
      b.setAttribute("aria-checked", String(b.dataset.lang === lang));
    $("counter").setAttribute("aria-label", tr("page", "Samples drawn"));
    $("notes").setAttribute("aria-label", tr("page", "Notes"));
    $("logo").setAttribute("aria-label", tr("page", "Logo") + ": CLT");
    $("menubar").setAttribute("aria-label", tr("page", "Menu"));
    showTitle();
    if (M) showStatisticsLine(false);
  }

  // ---- the browser's text on the core's surfaces ------------------------
  const textCanvas = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(1, 1) : document.createElement("canvas");
  const textContext = textCanvas.getContext("2d", { willReadFrequently: true });
  const fontCache = new Map();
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
  function cssFontWithFallback(font) {
    return font + ', "Liberation Sans", Arial, sans-serif';
  }
  window.meansimText = {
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

  // ---- state --------------------------------------------------------------
  let M = null;  // the module
  let speed = "normal";
  let view = { statistics: false, scales: false, editing: false };
  const run = { active: false, paused: false, finished: false, anchorWall: 0, anchorPace: 0, frame: 0 };
  let notesModified = false;
  let notesFile = "";  // the file the notes came from or went to last
  let unreadableFile = "";
  const heldClicks = [];
  let lastSummary = 0;

  function sampleSizeItem() { return SampleSizes.indexOf(Number(document.querySelector('input[name="sample-size"]:checked').value)); }
  function repetitionItem() { return RepetitionCounts.indexOf(Number(document.querySelector('input[name="repetitions"]:checked').value)); }
  function setRadio(name, value) { document.querySelector(`input[name="${name}"][value="${value}"]`).checked = true; }
  function seedText(seed) { return String(Math.round(seed)); }

  // ---- charts -------------------------------------------------------------
  function chartIndex(name) {
    const i = Charts.indexOf(name);
    if (i < 0) throw new Error("no chart named " + name);
    return i;
  }
  function surfaceRgba(i) {
    const w = M._pageChartWidth(i), h = M._pageChartHeight(i);
    const ptr = M._pageChartRgba(i);
    return { w, h, data: new Uint8ClampedArray(M.HEAPU8.buffer, ptr, w * h * 4).slice() };
  }
  // The charts drawn on since they were last shown.
  const chartImages = [];
  function paintCharts() {
    Charts.forEach((name, i) => {
      if (!M._pageChartChanged(i)) return;
      const w = M._pageChartWidth(i), h = M._pageChartHeight(i);
      // One picture for each chart, filled afresh each time.
      if (!chartImages[i] || chartImages[i].width !== w || chartImages[i].height !== h) chartImages[i] = new ImageData(w, h);
      const ptr = M._pageChartRgba(i);
      chartImages[i].data.set(new Uint8ClampedArray(M.HEAPU8.buffer, ptr, w * h * 4));
      $(name + "-chart").getContext("2d").putImageData(chartImages[i], 0, 0);
    });
  }
  function paintLogo() {
    const ptr = M._pageLogoRgba();
    const data = new Uint8ClampedArray(M.HEAPU8.buffer, ptr, 153 * 139 * 4).slice();
    $("logo").getContext("2d").putImageData(new ImageData(data, 153, 139), 0, 0);
  }

  // ---- title, counter, statistics ----------------------------------------
  function showTitle() {
    const base = "Form1";
    const paused = run.active && run.paused;
    let title;
    if (speed === "normal") title = paused ? format(tr("toolkit::RunControls", "%1 (paused)"), base) : base;
    else {
      const name = tr("toolkit::RunControls", SpeedNames[speed]);
      title = paused ? format(tr("toolkit::RunControls", "%1 (%2, paused)"), base, name)
                     : format(tr("toolkit::RunControls", "%1 (%2)"), base, name);
    }
    document.title = title;
  }
  function showCounter() {
    const n = M._pageSamplesDrawn();
    const shown = n > 0 ? String(n) : "";
    if ($("counter").value !== shown) $("counter").value = shown;
  }
  // afresh: the line computed now (else as the run last showed it).
  function showStatisticsLine(afresh) {
    $("statistics").hidden = !view.statistics;
    if (!view.statistics) return;
    const line = afresh ? M.UTF8ToString(M._pageShowStatistics(sampleSizeItem())) : M.UTF8ToString(M._pageStatisticsLine());
    if ($("statistics").textContent !== line) $("statistics").textContent = line;
  }
  // The screen reader's summary of the charts, at most once a second.
  function announce(force) {
    const now = performance.now();
    if (!force && now - lastSummary < 1000) return;
    lastSummary = now;
    const n = M._pageMeansCount();
    if (n === 0) return;
    $("chart-summary").textContent = format(tr("page", "Samples drawn: %1. Sample means: mean %2, SD %3."),
                                            n, M._pageMeansMean().toFixed(2), M._pageMeansSd().toFixed(2));
  }

  // ---- runs ---------------------------------------------------------------
  function startRun(seed, repeat, items) {
    if (run.active) return;
    const size = items ? items[0] : sampleSizeItem(), reps = items ? items[1] : repetitionItem();
    M._pageBeginRun(size, reps, seed === undefined ? -1 : seed, repeat ? 1 : 0);
    run.active = true;
    run.paused = false;
    run.finished = false;
    run.anchorWall = performance.now();
    run.anchorPace = 0;
    paintCharts();
    showRunState();
    run.frame = requestAnimationFrame(frame);
  }
  function currentPace(now) {
    return run.anchorPace + (now - run.anchorWall) * SpeedFactors[speed];
  }
  function frame(now) {
    if (!run.active) return;
    now = performance.now();
    if (!run.paused) {
      if (speed === "nopauses") {
        const until = now + 12;
        while (!M._pageFinished() && M._pageStep()) if (performance.now() >= until) break;
        if (M._pageFinished()) endRun();
      } else {
        const rate = SpeedFactors[speed];
        let pace = currentPace(now);
        const drawn = M._pageRunSamples();
        // A stall of more than LongestCatchUp is not made up for.
        if ((pace - drawn * StepPace) / rate > LongestCatchUp + StepPace / rate) {
          run.anchorPace = drawn * StepPace;
          run.anchorWall = now - LongestCatchUp;
          pace = currentPace(now);
        }
        // Step k is due when the pauses of the steps before it have passed.
        const until = now + 14;
        while (!M._pageFinished() && M._pageRunSamples() * StepPace <= pace) {
          M._pageStep();
          if (performance.now() >= until) break;
        }
        // The last step's pause passes too before the run ends.
        if (M._pageFinished() && M._pageRunSamples() * StepPace <= pace) endRun();
      }
    }
    if (run.active) {
      paintCharts();
      showCounter();
      showStatisticsLine(false);
      announce(false);
      run.frame = requestAnimationFrame(frame);
    }
  }
  function endRun() {
    M._pageFinishRun();
    run.active = false;
    run.paused = false;
    run.finished = true;
    appendLine("Normal End of Job");
    afterRun();
  }
  function stopRun() {
    if (!run.active) return;
    cancelAnimationFrame(run.frame);
    M._pageStopRun();
    run.active = false;
    run.paused = false;
    run.finished = false;
    afterRun();
  }
  function afterRun() {
    // The clicks held during the run, in their order, once it has ended.
    const held = heldClicks.splice(0);
    if (held.length) setTimeout(() => { for (const button of held) button.click(); }, 0);
    paintCharts();
    showCounter();
    showStatisticsLine(false);
    announce(true);
    showRunState();
  }
  function setPaused(paused) {
    if (!run.active || paused === run.paused) return;
    run.paused = paused;
    if (paused) showStatisticsLine(true);
    else { run.anchorPace = M._pageRunSamples() * StepPace; run.anchorWall = performance.now(); }
    showRunState();
  }
  function stepRun() {
    if (!run.active || !run.paused) return;
    M._pageStep();
    if (M._pageFinished()) { endRun(); return; }
    paintCharts();
    showCounter();
    showStatisticsLine(true);
    announce(false);
  }
  function setSpeed(s) {
    if (run.active && !run.paused) {
      // From now on at the new rate; after no pauses, from the step reached.
      const now = performance.now();
      run.anchorPace = speed === "nopauses" ? M._pageRunSamples() * StepPace : currentPace(now);
      run.anchorWall = now;
    }
    speed = s;
    showRunState();
  }
  function changeSpeedBy(steps) {
    const i = Math.min(Speeds.length - 1, Math.max(0, Speeds.indexOf(speed) + steps));
    setSpeed(Speeds[i]);
  }
  function showRunState() {
    const item = (a) => document.querySelector(`[data-action="${a}"]`);
    item("pause").disabled = !run.active;
    item("step").disabled = !run.active;
    item("stop").disabled = !run.active;
    item("pause").setAttribute("aria-checked", String(run.active && run.paused));
    item("faster").disabled = speed === Speeds[Speeds.length - 1];
    item("slower").disabled = speed === Speeds[0];
    for (const b of document.querySelectorAll("[data-speed]")) b.setAttribute("aria-checked", String(b.dataset.speed === speed));
    // During a run the menus open, and only their run-control items act.
    const runControl = ["pause", "step", "stop", "faster", "slower"];
    for (const b of document.querySelectorAll(".menu-items button"))
      if (!b.dataset.speed && !runControl.includes(b.dataset.action)) b.disabled = run.active;
    const last = M && M._pageHasLastRun();
    if (!last) for (const a of ["repeat", "copy-seed", "save-data"]) item(a).disabled = true;
    $("start").disabled = false;
    applyTextsOfRepeat();
    showTitle();
  }
  function applyTextsOfRepeat() {
    const el = document.querySelector('[data-action="repeat"]');
    let text = tr("toolkit::RunExport", "&Repeat last run");
    if (M && M._pageHasLastRun()) text = format(tr("toolkit::RunExport", "&Repeat run (seed %1)"), seedText(M._pageLastSeed()));
    const m = menuHtml(text);
    el.innerHTML = "<span>" + m.html + '</span><span class="keys">' + el.dataset.keys + "</span>";
    el.dataset.key = m.key;
    el.setAttribute("aria-label", m.plain);
  }
  function repeatRun() {
    if (run.active || !M._pageHasLastRun()) return;
    const size = M._pageLastSizeItem(), reps = M._pageLastRepetitionItem();
    setRadio("sample-size", SampleSizes[size]);
    setRadio("repetitions", RepetitionCounts[reps]);
    const p = [0, 1, 2, 3, 4].map((k) => M._pageLastPopulationBar(k));
    setPopulation(p);
    startRun(M._pageLastSeed(), true, [size, reps]);
  }

  // ---- population -----------------------------------------------------------
  function setPopulation(p) {
    M._pageSetPopulation(p[0], p[1], p[2], p[3], p[4]);
    showPopulation();
  }
  function showPopulation() {
    const shape = M._pagePopulationShape();
    for (const b of document.querySelectorAll("[data-shape]")) b.setAttribute("aria-checked", String(Number(b.dataset.shape) === shape));
    paintCharts();
    showCounter();
    showStatisticsLine(false);
  }
  function setupPopulationEditing() {
    const chart = $("population-chart");
    let dragged = -1;
    const at = (e) => {
      const r = chart.getBoundingClientRect();
      return { x: Math.floor((e.clientX - r.left) * 220 / r.width), y: Math.floor((e.clientY - r.top) * 220 / r.height) };
    };
    const drag = (e) => {
      // A bar stands 400 pixels high per unit of probability, on the axis at row 210.
      M._pageSetBar(dragged, (210 - at(e).y) / 400);
      showPopulation();
    };
    chart.addEventListener("pointerdown", (e) => {
      if (!view.editing || run.active || e.button !== 0) return;
      const p = at(e);
      dragged = Math.floor((p.x - 10) / 40);
      if (p.x < 10 || dragged > 4) { dragged = -1; return; }
      chart.setPointerCapture(e.pointerId);
      e.preventDefault();
      drag(e);
    });
    chart.addEventListener("pointermove", (e) => { if (dragged >= 0 && !run.active) drag(e); });
    const end = () => { dragged = -1; };
    chart.addEventListener("pointerup", end);
    chart.addEventListener("pointercancel", end);
  }

  // ---- messages -------------------------------------------------------------
  let messageQueue = Promise.resolve();
  // Shows a message with buttons (ids and texts); resolves with the chosen id
  // (Escape: the last button's). input: a text field's starting value.
  function ask(text, buttons, input) {
    const shown = messageQueue.then(() => new Promise((resolve) => {
      const box = $("message"), field = $("message-input"), row = $("message-buttons");
      const before = document.activeElement;
      $("message-text").textContent = text;
      field.hidden = input === undefined;
      if (input !== undefined) field.value = input;
      row.innerHTML = "";
      const finish = (id) => {
        box.hidden = true;
        box.removeEventListener("keydown", onKey);
        if (before && before.focus) before.focus();
        resolve(input === undefined ? id : { id, value: field.value });
      };
      const onKey = (e) => {
        if (e.key === "Escape") { e.preventDefault(); e.stopPropagation(); finish(buttons[buttons.length - 1][0]); }
        else if (e.key === "Enter" && e.target === field) { e.preventDefault(); e.stopPropagation(); finish(buttons[0][0]); }
      };
      for (const [id, label] of buttons) {
        const b = document.createElement("button");
        b.textContent = label;
        b.addEventListener("click", () => finish(id));
        row.appendChild(b);
      }
      box.addEventListener("keydown", onKey);
      box.hidden = false;
      (input !== undefined ? field : row.firstChild).focus();
    }));
    messageQueue = shown.catch(() => {});
    return shown;
  }
  function showMessage(text) { return ask(text, [["ok", tr("page", "OK")]]); }
  function askYesNo(text) { return ask(text, [["yes", tr("page", "Yes")], ["no", tr("page", "No")]]); }
  function askYesNoCancel(text) {
    return ask(text, [["yes", tr("page", "Yes")], ["no", tr("page", "No")], ["cancel", tr("page", "Cancel")]]);
  }
  function messageOpen() { return !$("message").hidden; }

  // ---- notes ------------------------------------------------------------------
  function appendLine(line) {
    const notes = $("notes");
    const text = notes.value;
    notes.value = text === "" || text.endsWith("\n") ? text + line + "\n" : text + "\n" + line;
    notes.scrollTop = notes.scrollHeight;
  }
  function download(name, blob) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  function baseName(path) { return path.split(/[\\/]/).pop() || path; }
  function currentNotesFile() { return notesFile || NotesFilePath; }
  // The notes' bytes as a save writes them: CR LF line ends, UTF-8.
  function notesBytes() { return new TextEncoder().encode($("notes").value.replace(/\n/g, "\r\n")); }
  async function saveNotesTo(name) {
    const overUnreadable = unreadableFile !== "" && unreadableFile === name;
    if (overUnreadable && (await askYesNo(format(tr("meansim::MainWindow", "ファイル %1 には読めない文字がありました。\n上書きすると、その文字は失われます。上書きしますか?"), name))) !== "yes")
      return false;
    download(baseName(name), new Blob([notesBytes()], { type: "text/plain" }));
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
    const answer = await askYesNoCancel(format(tr("meansim::MainWindow", "メモは変更されています。\n%1 に保存しますか?"), currentNotesFile()));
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
  // Decodes a notes file's bytes as the desktop does: UTF-16 after its mark,
  // else UTF-8 when valid, else Shift-JIS; when neither reads every byte, the
  // one that reads more. A leading byte-order mark stays in the text.
  function decodeNotes(bytes) {
    const lost = (s) => (s.match(/\uFFFD/g) || []).length;
    if (bytes.length >= 2 && ((bytes[0] === 0xFF && bytes[1] === 0xFE) || (bytes[0] === 0xFE && bytes[1] === 0xFF))) {
      const enc = bytes[0] === 0xFF ? "utf-16le" : "utf-16be";
      let text = new TextDecoder(enc, { ignoreBOM: true }).decode(bytes);
      return { text, clean: bytes.length % 2 === 0 && lost(text) === 0 };
    }
    try {
      return { text: new TextDecoder("utf-8", { fatal: true, ignoreBOM: true }).decode(bytes), clean: true };
    } catch (e) { /* not UTF-8 */ }
    try {
      return { text: new TextDecoder("shift_jis", { fatal: true }).decode(bytes), clean: true };
    } catch (e) { /* not Shift-JIS either */ }
    const utf8 = new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes);
    const sjis = new TextDecoder("shift_jis").decode(bytes);
    const sjisLost = lost(sjis), utf8Lost = lost(utf8);
    return { text: sjisLost > 0 && sjisLost < utf8Lost ? sjis : utf8, clean: false };
  }
  // Any mix of line ends (CR LF, LF CR, a lone CR or LF) as one line end each.
  function normalizeLineEnds(text) { return text.replace(/\r\n|\n\r|\r|\n/g, "\n"); }
  async function loadNotesFile(file) {
    const name = file.name;
    if (file.size > TextAreaLimit) { await showMessage(tr("toolkit", "文字列の大きさが ﾒﾓ の制限を越えました")); return; }
    let bytes;
    try { bytes = new Uint8Array(await file.arrayBuffer()); }
    catch (e) { await showMessage(format(tr("toolkit", "ﾌｧｲﾙ %1 は開けません"), name)); return; }
    if (bytes.length > TextAreaLimit) { await showMessage(tr("toolkit", "文字列の大きさが ﾒﾓ の制限を越えました")); return; }
    const decoded = decodeNotes(bytes);
    const text = normalizeLineEnds(decoded.text);
    if (text.split("\n").some((line) => line.length > TextAreaLineLimit)) {
      await showMessage(format(tr("toolkit", "ファイル %1 には %2 文字を超える行があるため、メモに読み込めません"), name, TextAreaLineLimit));
      return;
    }
    $("notes").value = text;
    notesModified = false;
    notesFile = name;
    if (decoded.clean) { if (unreadableFile === name) unreadableFile = ""; return; }
    unreadableFile = name;
    await showMessage(format(tr("meansim::MainWindow", "ファイル %1 には読めない文字があります。\n読めなかった文字は � で示しています。"), name));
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

  // ---- the logo's picture ----------------------------------------------------
  const BitmapFileLimit = 256 * 1024 * 1024;
  const BitmapPixelLimit = 32 * 1024 * 1024;
  // The desktop's checks of a bitmap file before it is decoded: the error
  // message's text for a file that fails them, or "" when it may be decoded.
  function bitmapHeaderError(bytes) {
    const invalid = tr("toolkit", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です");
    const streamError = tr("toolkit", "ｽﾄﾘｰﾑからの読み込みｴﾗｰ");
    if (bytes.length < 14) return streamError;
    if (bytes[0] !== 0x42 || bytes[1] !== 0x4D) return invalid;
    if (bytes.length < 26) return invalid;
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const headerSize = view.getUint32(14, true);
    let w, h;
    if (headerSize === 12) { w = view.getUint16(18, true); h = view.getUint16(20, true); }
    else if (headerSize >= 40) { w = view.getInt32(18, true); h = view.getInt32(22, true); }
    else return invalid;
    if (w <= 0 || h === 0 || h === -2147483648) return invalid;
    // The pixel data must be able to give the picture it claims: an
    // uncompressed bitmap holds all its rows, a run-length one at most 255
    // pixels for every two bytes.
    const bitCount = headerSize === 12 ? view.getUint16(24, true) : bytes.length >= 30 ? view.getUint16(28, true) : 0;
    const compression = headerSize >= 40 && bytes.length >= 34 ? view.getUint32(30, true) : 0;
    const offset = view.getUint32(10, true);
    const dataStart = Math.max(offset, 14 + headerSize);
    const available = Math.max(0, bytes.length - dataStart);
    const pixels = w * Math.abs(h);
    if (compression === 1 || compression === 2) {
      if (pixels > Math.floor(available / 2) * 255) return streamError;
    } else if (bitCount >= 1 && bitCount <= 32 && (compression === 0 || compression === 3 || compression === 6)) {
      const rowBytes = Math.floor((w * bitCount + 31) / 32) * 4;
      if (rowBytes > Math.floor(available / Math.abs(h))) return streamError;
    }
    if (pixels > BitmapPixelLimit) return invalid;
    return "";
  }
  async function loadPictureFile(file) {
    if (file.size > BitmapFileLimit) { await showMessage(tr("toolkit", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です")); return; }
    let bytes;
    try { bytes = new Uint8Array(await file.arrayBuffer()); }
    catch (e) { await showMessage(format(tr("toolkit", "ﾌｧｲﾙ %1 は開けません"), file.name)); return; }
    const logo = $("logo");
    // An empty file gives an empty picture, as on the desktop.
    if (bytes.length === 0) { logo.getContext("2d").clearRect(0, 0, logo.width, logo.height); return; }
    const error = bitmapHeaderError(bytes);
    if (error) { await showMessage(error); return; }
    let picture;
    try { picture = await createImageBitmap(new Blob([bytes], { type: "image/bmp" })); }
    catch (e) { await showMessage(tr("toolkit", "ﾋﾞｯﾄﾏｯﾌﾟｲﾒｰｼﾞが不正です")); return; }
    // Shown stretched to the control's 129 x 121 pixels.
    logo.width = picture.width;
    logo.height = picture.height;
    logo.getContext("2d").drawImage(picture, 0, 0);
  }

  // ---- export ------------------------------------------------------------------
  function saveChart(name) {
    $(name + "-chart").toBlob((blob) => download(name + ".png", blob), "image/png");
  }
  // The window's picture: its client area, and the statistics line under it
  // while it shows, drawn from what the page shows (the charts' and the
  // logo's pixels as they are; controls as boxes with their texts).
  function windowPicture() {
    const win = $("window"), client = $("client");
    const scale = win.getBoundingClientRect().width / win.offsetWidth;
    const origin = client.getBoundingClientRect();
    const statsShown = !$("statistics").hidden;
    const picture = document.createElement("canvas");
    picture.width = client.offsetWidth;
    picture.height = client.offsetHeight + (statsShown ? $("statistics").offsetHeight : 0);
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
    for (const name of Charts) { const b = box($(name + "-chart")); g.drawImage($(name + "-chart"), b.x, b.y, b.w, b.h); }
    { const b = box($("logo")); g.drawImage($("logo"), b.x, b.y, b.w, b.h); }
    frame(box($("button-panel")), "#c8c8c8", "#808080");
    { const b = box($("heading")); frame(b, "#c8c8c8", "#808080"); text($("heading"), $("heading").textContent, b.x + 6, b.y + b.h / 2); }
    for (const id of ["population-label", "sample-label", "distribution-label"]) {
      const b = box($(id)); frame(b, "#ffffff"); text($(id), $(id).textContent, b.x + b.w / 2, b.y + b.h / 2, "center");
    }
    for (const id of ["start", "end"]) {
      const b = box($(id)); frame(b, "#f0f0f0", "#707070"); text($(id), $(id).textContent.trim(), b.x + b.w / 2 + 8, b.y + b.h / 2, "center");
      g.drawImage(svgImages[id], b.x + 8, b.y + (b.h - 16) / 2);
    }
    for (const id of ["counter", "spare"]) {
      const b = box($(id)); frame(b, "#ffffff", "#767676"); text($(id), $(id).value, b.x + 3, b.y + b.h / 2);
    }
    {
      const notes = $("notes"), b = box(notes);
      frame(b, "#ffffff", "#767676");
      g.save();
      g.beginPath(); g.rect(b.x + 1, b.y + 1, b.w - 18, b.h - 18); g.clip();
      const lineHeight = 19;
      notes.value.split("\n").forEach((line, i) => text(notes, line, b.x + 2 - notes.scrollLeft, b.y + 11 + i * lineHeight - notes.scrollTop));
      g.restore();
    }
    {
      const b = box($("calendar")); frame(b, "#ffffff");
      for (const cell of $("calendar").querySelectorAll("th, td")) {
        const c = box(cell);
        if (cell.classList.contains("today")) frame(c, "#308cc6");
        text(cell, cell.textContent, c.x + c.w / 2, c.y + c.h / 2, "center");
      }
    }
    for (const group of document.querySelectorAll(".radio-group")) {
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
    }
    if (statsShown) {
      const y = client.offsetHeight;
      g.fillStyle = "#c0c0c0"; g.fillRect(0, y, picture.width, 1);
      text($("statistics"), $("statistics").textContent, 6, y + $("statistics").offsetHeight / 2);
    }
    return picture;
  }
  // The glyphs of Start and End, as pictures to draw.
  const svgImages = {};
  function prepareGlyphPictures() {
    for (const id of ["start", "end"]) {
      const image = new Image();
      image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(
        new XMLSerializer().serializeToString($(id).querySelector("svg")).replace("<svg ", '<svg xmlns="http://www.w3.org/2000/svg" '));
      svgImages[id] = image;
    }
  }
  function saveWindowPicture() {
    windowPicture().toBlob((blob) => download("meansim.png", blob), "image/png");
  }
  function copyWindowPicture() {
    windowPicture().toBlob(async (blob) => {
      try { await navigator.clipboard.write([new ClipboardItem({ "image/png": blob })]); }
      catch (e) { await showMessage(tr("page", "This browser does not let the page copy a picture.")); }
    }, "image/png");
  }
  function saveDataText() { return M._pageHasLastRun() ? M.UTF8ToString(M._pageCsv()) : ""; }
  function saveData() {
    if (!M._pageHasLastRun()) return;
    download("meansim.csv", new Blob([saveDataText()], { type: "text/csv" }));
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
  // Text handed to the module for the length of one call.
  function withText(text, use) {
    const size = M.lengthBytesUTF8(text) + 1, p = M._malloc(size);
    M.stringToUTF8(text, p, size);
    try { return use(p); } finally { M._free(p); }
  }
  function linkToThisRun() {
    const url = new URL(location.href);
    url.search = withText(lang, (l) => withText(speed, (s) => M.UTF8ToString(M._pageLinkToLastRun(l, s))));
    url.hash = "";
    return url.href;
  }
  async function runWithSeed() {
    if (run.active) return;
    const prompt = format(tr("toolkit::RunWithSeed", "Seed of the run (a whole number from 0 to %1):"), MaxSeed);
    const last = M._pageHasLastRun() ? seedText(M._pageLastSeed()) : "";
    const answer = await ask(prompt, [["ok", tr("page", "OK")], ["cancel", tr("page", "Cancel")]], last);
    if (answer.id !== "ok") return;
    const typed = answer.value.trim();
    if (!/^[0-9]{1,15}$/.test(typed)) {
      await showMessage(format(tr("toolkit::RunWithSeed", "\"%1\" is not a seed. A seed is a whole number from 0 to %2."), answer.value, MaxSeed));
      return;
    }
    startRun(Number(typed), true);
  }

  // ---- help ----------------------------------------------------------------------
  function showHelp() {
    const frame = $("help-frame");
    const inline = document.getElementById("help-" + lang);
    if (inline) frame.srcdoc = inline.textContent;
    else frame.src = "help/meansim-about." + lang + ".html";
    $("help-box").setAttribute("aria-label", tr("toolkit", "About this simulation"));
    $("help-box").hidden = false;
    $("help-close").focus();
  }
  function showAbout() {
    return showMessage(format(tr("toolkit", "About %1"), "meansim") + "\n\nmeansim " + ProgramVersion + "\n\n" +
                       tr("meansim::MainWindow", "The central limit theorem at work, sample by sample.") + "\n\n" +
                       tr("toolkit", "One of three teaching simulations: meansim, battlesim and commutesim.") + "\n\n" +
                       tr("toolkit", "Free software under the MIT licence: use, copy, change and share it freely. It comes with no warranty."));
  }

  // ---- the end ---------------------------------------------------------------------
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

  // ---- view options ------------------------------------------------------------------
  function store(key, value) { try { localStorage.setItem(key, value ? "1" : "0"); } catch (e) { /* no storage */ } }
  function stored(key) { try { return localStorage.getItem(key) === "1"; } catch (e) { return false; } }
  function setStatistics(on, remember) {
    view.statistics = on;
    M._pageSetStatistics(on ? 1 : 0);
    if (remember) store(StorageKeys.statistics, on);
    document.querySelector('[data-action="statistics"]').setAttribute("aria-checked", String(on));
    showStatisticsLine(true);
    fitToWindow();
  }
  function setScales(on, remember) {
    view.scales = on;
    if (remember) store(StorageKeys.scales, on);
    document.querySelector('[data-action="scales"]').setAttribute("aria-checked", String(on));
    M._pageSetScales(on ? 1 : 0);
    paintCharts();
  }
  function setEditing(on, remember) {
    view.editing = on;
    if (remember) store(StorageKeys.editing, on);
    document.querySelector('[data-action="edit-population"]').setAttribute("aria-checked", String(on));
    $("population-chart").classList.toggle("editing", on);
  }
  function setLanguage(l, remember) {
    lang = l;
    if (remember) try { localStorage.setItem(StorageKeys.lang, l); } catch (e) { /* no storage */ }
    applyTexts();
    buildCalendar();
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
    for (const item of document.querySelectorAll(".menu-items button")) {
      item.addEventListener("click", () => {
        closeMenus();
        menuAction(item);
      });
    }
  }
  function menuAction(item) {
    if (item.dataset.speed) return setSpeed(item.dataset.speed);
    if (item.dataset.lang) return setLanguage(item.dataset.lang, true);
    if (item.dataset.shape !== undefined) { if (!run.active) setPopulation(Shapes[Number(item.dataset.shape)]); return; }
    switch (item.dataset.action) {
      case "new": return clearNotes();
      case "open": return openNotes();
      case "save": return saveNotesTo(NotesFilePath);
      case "save-as": return saveNotesAs();
      case "exit": return endProgram();
      case "load-image": $("open-picture").value = ""; return $("open-picture").click();
      case "pause": return setPaused(!run.paused);
      case "step": return stepRun();
      case "stop": return stopRun();
      case "faster": return changeSpeedBy(1);
      case "slower": return changeSpeedBy(-1);
      case "repeat": return repeatRun();
      case "copy-seed":
        if (M._pageHasLastRun()) {
          const s = seedText(M._pageLastSeed());
          return copyText(s, format(tr("page", "The run seed %1 has been copied."), s), format(tr("page", "The run seed is %1."), s));
        }
        return;
      case "run-with-seed": return runWithSeed();
      case "copy-link": {
        const link = linkToThisRun();
        return copyText(link, format(tr("page", "The link to this run has been copied:\n%1"), link), format(tr("page", "Copy this link:\n%1"), link));
      }
      case "save-population-chart": return saveChart("population");
      case "save-sample-chart": return saveChart("sample");
      case "save-distribution-chart": return saveChart("distribution");
      case "save-data": return saveData();
      case "save-picture": return saveWindowPicture();
      case "copy-picture": return copyWindowPicture();
      case "statistics": return setStatistics(!view.statistics, true);
      case "scales": return setScales(!view.scales, true);
      case "edit-population": return setEditing(!view.editing, true);
      case "help": return showHelp();
      case "about": return showAbout();
    }
  }

  // ---- keys ------------------------------------------------------------------------
  // A menu item's shortcut: at once, or, during a run, once the run has ended.
  function shortcut(action) {
    const item = document.querySelector(`.menu-items [data-action="${action}"]`);
    if (run.active) heldClicks.push(item);
    else if (!item.disabled) menuAction(item);
  }
  function setupKeys() {
    document.addEventListener("keydown", (e) => {
      if (messageOpen() || !$("help-box").hidden) {
        if (!$("help-box").hidden && e.key === "Escape") { $("help-box").hidden = true; e.preventDefault(); }
        return;
      }
      const ctrl = e.ctrlKey || e.metaKey;
      let done = true;
      if ((ctrl && (e.key === "p" || e.key === "P")) || e.key === "Pause") setPaused(!run.paused);
      // Step and stop act during a run; otherwise the keys go to the control.
      else if (ctrl && e.key === "ArrowRight" && run.active) stepRun();
      else if (e.key === "Escape" && !menuOpen() && run.active) stopRun();
      else if (ctrl && (e.key === "+" || e.key === "=")) changeSpeedBy(1);
      else if (ctrl && e.key === "-") changeSpeedBy(-1);
      else if (ctrl && e.key === "0") setSpeed("normal");
      else if (e.key === "Escape" && menuOpen()) closeMenus();
      else if (ctrl && !e.shiftKey && (e.key === "t" || e.key === "T")) shortcut("statistics");
      else if (ctrl && !e.shiftKey && (e.key === "k" || e.key === "K")) shortcut("scales");
      else if (e.key === "F1") shortcut("help");
      else if (ctrl && !e.shiftKey && (e.key === "r" || e.key === "R")) shortcut("repeat");
      else if (ctrl && e.shiftKey && (e.key === "d" || e.key === "D")) shortcut("save-data");
      else if (ctrl && e.shiftKey && (e.key === "s" || e.key === "S")) shortcut("save-picture");
      else if (ctrl && e.shiftKey && (e.key === "c" || e.key === "C")) shortcut("copy-picture");
      else if (e.key === "F10" || (e.altKey && !ctrl && e.key.length === 1)) {
        const titles = [...document.querySelectorAll(".menu-title")];
        const t = e.key === "F10" ? titles[0] : titles.find((x) => x.dataset.key === e.key.toLowerCase());
        if (t) openMenu(t, true); else done = false;
      } else if (e.key === "Enter" && !ctrl && !e.altKey && (e.target === document.body || (e.target.type === "radio"))) {
        // End is the window's default button.
        $("end").click();
      } else done = false;
      if (done) e.preventDefault();
    });
  }

  // ---- calendar ----------------------------------------------------------------------
  function buildCalendar() {
    const today = new Date();
    const first = new Date(today.getFullYear(), today.getMonth(), 1);
    const start = new Date(first);
    start.setDate(1 - first.getDay());  // weeks start on Sunday
    // The day letters the window shows in either language.
    const names = ["S", "M", "T", "W", "T", "F", "S"];
    let html = "<table><thead><tr>" + names.map((n, i) => `<th class="${i === 0 || i === 6 ? "weekend" : ""}">${n}</th>`).join("") + "</tr></thead><tbody>";
    const d = new Date(start);
    for (let week = 0; week < 6; ++week) {
      html += "<tr>";
      for (let day = 0; day < 7; ++day) {
        const cls = [];
        if (d.getMonth() !== today.getMonth()) cls.push("other");
        else if (day === 0 || day === 6) cls.push("weekend");
        const isToday = d.toDateString() === today.toDateString();
        if (isToday) cls.push("today");
        html += `<td class="${cls.join(" ")}"${isToday ? ' aria-selected="true"' : ""}>${d.getDate()}</td>`;
        d.setDate(d.getDate() + 1);
      }
      html += "</tr>";
    }
    $("calendar").innerHTML = html + "</tbody></table>";
    $("calendar").setAttribute("aria-label", today.toLocaleDateString(lang === "ja" ? "ja-JP" : "en-GB", { year: "numeric", month: "long" }));
  }

  // ---- scale to the browser's window --------------------------------------------------
  function fitToWindow() {
    const win = $("window");
    const w = win.offsetWidth, h = win.offsetHeight;
    const fit = Math.min(window.innerWidth / w, window.innerHeight / h);
    // Whole multiples from 100 % up, so that every chart pixel shows as a
    // square of the same size; below 100 % the window shrinks to fit.
    const scale = fit >= 1 ? Math.floor(fit) : fit;
    win.style.transform = `scale(${scale})`;
    win.style.left = Math.max(0, (window.innerWidth - w * scale) / 2) + "px";
    win.style.top = Math.max(0, (window.innerHeight - h * scale) / 2) + "px";
  }

  // ---- parameters ---------------------------------------------------------------------
  // The link's parameters, read by the module: the refusals as [parameter, why].
  function readParameters() {
    const lines = withText(location.search, (p) => M.UTF8ToString(M._pageReadLink(p)));
    return lines.split("\n").filter((line) => line).map((line) => {
      const [name, allowed] = line.split("\t");
      return [name, allowed || tr("page", "unknown parameter")];
    });
  }
  function linkValue(name) { return withText(name, (p) => M.UTF8ToString(M._pageLinkValue(p))); }

  // ---- start -------------------------------------------------------------------------------
  let resolveReady, rejectReady;
  const ready = new Promise((res, rej) => { resolveReady = res; rejectReady = rej; });

  async function load(createModule) {
    try {
      const params = new URLSearchParams(location.search);
      let storedLang = null;
      try { storedLang = localStorage.getItem(StorageKeys.lang); } catch (e) { /* no storage */ }
      lang = params.get("lang") === "ja" || params.get("lang") === "en" ? params.get("lang")
           : storedLang === "ja" || storedLang === "en" ? storedLang : browserLanguage();
      // The window as it will look, while the module loads.
      applyTexts();
      buildCalendar();
      fitToWindow();
      window.addEventListener("resize", fitToWindow);
      M = await createModule();
      const bad = readParameters();
      // A bad parameter: the page opens with the defaults (the language aside).
      const use = (name) => (bad.length ? "" : linkValue(name));
      if (linkValue("lang")) lang = linkValue("lang");
      M._pageInit(use("text") === "none" ? 0 : 1);
      if (!bad.length) {
        M._pageApplyLink();
        setRadio("sample-size", SampleSizes[M._pageSampleSizeItem()]);
        setRadio("repetitions", RepetitionCounts[M._pageRepetitionItem()]);
      }
      if (use("speed")) speed = use("speed");
      view.statistics = use("stats") ? use("stats") === "1" : stored(StorageKeys.statistics);
      view.scales = use("scales") ? use("scales") === "1" : stored(StorageKeys.scales);
      view.editing = stored(StorageKeys.editing);
      setupMenus();
      setupKeys();
      prepareGlyphPictures();
      setupPopulationEditing();
      applyTexts();
      buildCalendar();
      setStatistics(view.statistics, false);
      setScales(view.scales, false);
      setEditing(view.editing, false);
      showPopulation();
      paintLogo();
      paintCharts();
      showRunState();
      // A click made during a run waits for its end, as on the desktop.
      $("start").addEventListener("click", () => (run.active ? heldClicks.push($("start")) : startRun()));
      $("end").addEventListener("click", () => (run.active ? heldClicks.push($("end")) : endProgram()));
      $("notes").addEventListener("input", () => { notesModified = true; });
      // Typing in the notes and choices made during a run wait for its end.
      $("notes").addEventListener("beforeinput", (e) => {
        if (!run.active) return;
        e.preventDefault();
        const data = e.data !== null ? e.data : e.dataTransfer ? e.dataTransfer.getData("text/plain") : null;
        heldClicks.push({ click: () => applyNotesInput(e.inputType, data) });
      });
      for (const radio of document.querySelectorAll('input[type="radio"]')) {
        radio.addEventListener("click", (e) => {
          if (!run.active) return;
          e.preventDefault();
          heldClicks.push(radio);
        });
      }
      $("open-file").addEventListener("change", (e) => { if (e.target.files[0]) loadNotesFile(e.target.files[0]); });
      $("open-picture").addEventListener("change", (e) => { if (e.target.files[0]) loadPictureFile(e.target.files[0]); });
      $("help-close").addEventListener("click", () => { $("help-box").hidden = true; });
      window.addEventListener("beforeunload", (e) => {
        if (notesModified) { e.preventDefault(); e.returnValue = ""; }
      });
      fitToWindow();
      $("start").focus();
      resolveReady();
      for (const [name, why] of bad)
        showMessage(format(tr("page", "The link's parameter %1 is not valid (%2). The page opens with the defaults."), name, why));
      if (use("start") === "1") startRun();
    } catch (e) {
      rejectReady(e);
      throw e;
    }
  }

  window.meansimPage = {
    load,
    ready,
    state() {
      return {
        running: run.active,
        paused: run.active && run.paused,
        finished: run.finished,
        samplesDrawn: !M ? 0 : run.active ? M._pageRunSamples() : M._pageSamplesDrawn(),
        title: document.title,
        counter: $("counter").value,
      };
    },
    saveDataText,
    chartPixels(name) {
      const i = chartIndex(name);
      paintCharts();  // what is taken here is shown too
      const s = surfaceRgba(i);
      const pixels = new Array(s.w * s.h);
      for (let i = 0; i < pixels.length; ++i) pixels[i] = (s.data[4 * i] << 16) | (s.data[4 * i + 1] << 8) | s.data[4 * i + 2];
      return { width: s.w, height: s.h, pixels };
    },
  };
})();
