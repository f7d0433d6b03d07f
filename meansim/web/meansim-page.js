// meansim's page: its own controls (the sample size and repetitions, the
// population's menu with every sample size and its bars dragged on the
// chart, Add more samples, the counter, the statistics line, the calendar and
// the logo) and its session in the module (meansim.js), inside the page shell
// (shell.js). A sample is a step of 2 ms at the normal pace, as on the desktop.
"use strict";

(function () {
  const $ = (id) => document.getElementById(id);
  const RepetitionCounts = [100, 500, 1000, 2000];
  const Charts = ["population", "sample", "distribution"];
  const StorageKeys = { statistics: "meansim.view.statistics", scales: "meansim.view.scales",
                        editing: "meansim.population.editing" };
  let M = null;  // the module
  const view = { statistics: false, scales: false, editing: false };

  function repetitionItem() { return RepetitionCounts.indexOf(Number(document.querySelector('input[name="repetitions"]:checked').value)); }
  function setRadio(name, value) { document.querySelector(`input[name="${name}"][value="${value}"]`).checked = true; }
  const hasLastRun = () => M && M._pageHasLastRun();
  // How the next run begins, when it is not a run of its own: the last run's
  // picture again (Repeat), or samples added to the picture shown.
  let nextRun = "";

  const shell = PageShell.create({
    name: "meansim",
    version: "0.1.0",
    title: "Form1",
    pageTitle: "meansim: the central limit theorem, sample by sample",
    // A phone held upright gets the charts and the controls one under another.
    stacked: true,
    context: "meansim::MainWindow",
    description: "The central limit theorem at work, sample by sample.",
    notesPath: "e:\\class\\St971Memo.txt",
    texts: window.meansimTexts,
    ownTexts: {
      ja: {
        "Samples drawn": "標本の番号", "Logo": "ロゴ",
        "meansim: the central limit theorem, sample by sample": "meansim: 中心極限定理を標本ごとに",
      },
    },
    pictures: Charts.map((name) => name + "-chart"),
    stepPause: 2,
    // Ctrl+T opens a browser's tab: Statistics has Alt+Shift+T on the page.
    shortcuts: { "Alt+Shift+T": "statistics", "Ctrl+K": "scales" },
    defaultButton: "end",
    liveRegion: "chart-summary",
    picture: "logo",
    statusLine: "statistics",
    session: {
      begin(seed) {
        const how = nextRun === "adding" ? 3 : nextRun === "repeat" ? 2 : seed === undefined ? 0 : 1;
        nextRun = "";
        M._pageBeginRun(repetitionItem(), how, seed === undefined ? 0 : seed);
        // A repeat brings back the choices of the last run.
        showChoices();
      },
      step: () => M._pageStep(),
      holdCharts: (held) => M._pageHoldCharts(held ? 1 : 0),
      finished: () => M._pageFinished(),
      finish() {
        M._pageFinishRun();
        shell.appendLine("Normal End of Job");
      },
      stop: () => M._pageStopRun(),
      lastSeed: () => (hasLastRun() ? M._pageLastSeed() : null),
      // The last run again with its settings and its population: its whole
      // picture, each run of it on its seed.
      repeat() {
        nextRun = "repeat";
        shell.startRun(M._pageLastSeed(), true);
      },
      csv: () => M.UTF8ToString(M._pageCsv()),
    },
    loaded(module) { M = module; },
    // After the shell has set the menus for a run's start or end: Add more
    // samples follows the picture shown.
    runStateShown: () => { if (M) showAddItem(); },
    init,
    start: () => shell.startRun(),
    runWithSeed: (seed) => shell.startRun(seed, true),
    link: {
      read: (query) => M._pageReadLink(query),
      value: (name) => M._pageLinkValue(name),
      toLastRun: (lang, speed) => M._pageLinkToLastRun(lang, speed),
    },
    applyTexts() {
      // The shell has written Add more samples with its "%1": the number goes in as it is shown.
      const add = $("add-samples-item");
      addText = { html: add.innerHTML, label: add.getAttribute("aria-label") };
      showAddItem();
      $("counter").setAttribute("aria-label", shell.tr("page", "Samples drawn"));
      $("logo").setAttribute("aria-label", shell.tr("page", "Logo") + ": CLT");
      if (M) showStatisticsLine(false);
      buildCalendar();
    },
    shown(afresh) {
      showCounter();
      showStatisticsLine(afresh);
    },
    // What the charts show, in words (the module's, in the page's language).
    summary: () => M.UTF8ToString(M._pageChartsSummary()),
    action(item) {
      if (item.dataset.shape !== undefined) {
        if (!shell.runState().running) { M._pageChooseShape(Number(item.dataset.shape)); showPopulation(); }
        return true;
      }
      if (item.dataset.sampleSize !== undefined) {
        if (!shell.runState().running) chooseSampleSize(Number(item.dataset.sampleSize));
        return true;
      }
      if (item.dataset.action === "add-samples") {
        if (!shell.runState().running && M._pageCanAddSamples()) {
          nextRun = "adding";
          shell.startRun();
        }
        return true;
      }
      const chart = /^save-(.*)-chart$/.exec(item.dataset.action || "");
      if (chart) shell.saveCanvas(chart[1] + "-chart", chart[1] + ".png");
      else if (item.dataset.action === "statistics") setStatistics(!view.statistics, true);
      else if (item.dataset.action === "scales") setScales(!view.scales, true);
      else if (item.dataset.action === "edit-population") setEditing(!view.editing, true);
      else return false;
      return true;
    },
    paintWindow(p) {
      for (const name of Charts) p.canvas($(name + "-chart"));
      p.canvas($("logo"));
      p.panel($("button-panel"), "#c8c8c8");
      p.heading($("heading"));
      for (const id of ["population-label", "sample-label", "distribution-label"]) p.label($(id));
      for (const id of ["start", "end"]) p.glyphButton($(id));
      for (const id of ["counter", "spare"]) p.field($(id));
      p.notes($("notes"));
      const b = p.box($("calendar"));
      p.frame(b, "#ffffff");
      for (const cell of $("calendar").querySelectorAll("th, td")) {
        const c = p.box(cell);
        if (cell.classList.contains("today")) p.frame(c, "#308cc6");
        p.text(cell, cell.textContent, c.x + c.w / 2, c.y + c.h / 2, "center");
      }
      for (const group of document.querySelectorAll(".radio-group")) p.radioGroup(group);
    },
  });

  // ---- counter and statistics ---------------------------------------------
  function showCounter() {
    const n = M._pageSamplesDrawn();
    const shown = n > 0 ? String(n) : "";
    if ($("counter").value !== shown) $("counter").value = shown;
  }
  // afresh: the line computed now (else as the run last showed it).
  function showStatisticsLine(afresh) {
    $("statistics").hidden = !view.statistics;
    if (!view.statistics) return;
    const line = afresh ? M.UTF8ToString(M._pageShowStatistics()) : M.UTF8ToString(M._pageStatisticsLine());
    if ($("statistics").textContent !== line) $("statistics").textContent = line;
  }

  // ---- population ------------------------------------------------------------
  function showShape() {
    const shape = M._pagePopulationShape();
    for (const b of document.querySelectorAll("[data-shape]")) b.setAttribute("aria-checked", String(Number(b.dataset.shape) === shape));
  }
  // quiet: no summary for the screen reader (a bar being dragged says it when let go).
  function showPopulation(quiet) {
    showShape();
    shell.showPictures();
    showCounter();
    showStatisticsLine(false);
    showAddItem();
    // The summary says the new population (a run's figures are gone with it).
    if (!quiet) shell.announce();
  }

  // ---- sample size and added samples ------------------------------------------
  // The group's four sizes and the Population menu's seven choose the size in
  // force; the group shows none of its items for 1, 2 and 5.
  function chooseSampleSize(n) {
    M._pageChooseSampleSize(n);
    showSampleSize();
    showStatisticsLine(true);
  }
  function showSampleSize() {
    const n = M._pageSampleSize();
    for (const r of document.querySelectorAll('input[name="sample-size"]')) r.checked = Number(r.value) === n;
    for (const b of document.querySelectorAll("[data-sample-size]")) b.setAttribute("aria-checked", String(Number(b.dataset.sampleSize) === n));
    showAddItem();
  }
  // The choices in force, as the module has them (after a link or a repeat).
  function showChoices() {
    showSampleSize();
    setRadio("repetitions", RepetitionCounts[M._pageRepetitionItem()]);
    showShape();
    showAddItem();
  }
  // Add more samples: its text for the repetitions chosen, and whether it acts
  // (the shell enables the Run menu's items after a run; this one follows the picture).
  let addText = null;
  function showAddItem() {
    const add = $("add-samples-item");
    if (addText) {
      const r = String(RepetitionCounts[repetitionItem()]);
      const html = addText.html.replace("%1", r);
      if (add.innerHTML !== html) add.innerHTML = html;
      add.setAttribute("aria-label", addText.label.replace("%1", r));
    }
    const off = !M || shell.runState().running || !M._pageCanAddSamples();
    if (add.disabled !== off) add.disabled = off;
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
      showPopulation(true);
    };
    const running = () => shell.runState().running;
    chart.addEventListener("pointerdown", (e) => {
      if (!view.editing || running() || e.button !== 0) return;
      const p = at(e);
      dragged = Math.floor((p.x - 10) / 40);
      if (p.x < 10 || dragged > 4) { dragged = -1; return; }
      chart.setPointerCapture(e.pointerId);
      e.preventDefault();
      drag(e);
    });
    chart.addEventListener("pointermove", (e) => { if (dragged >= 0 && !running()) drag(e); });
    const end = () => {
      if (dragged >= 0) shell.announce();
      dragged = -1;
    };
    chart.addEventListener("pointerup", end);
    chart.addEventListener("pointercancel", end);
  }

  // ---- view options ----------------------------------------------------------
  function setStatistics(on, remember) {
    view.statistics = on;
    M._pageSetStatistics(on ? 1 : 0);
    if (remember) shell.store(StorageKeys.statistics, on);
    document.querySelector('[data-action="statistics"]').setAttribute("aria-checked", String(on));
    showStatisticsLine(true);
    shell.fitToWindow();
  }
  function setScales(on, remember) {
    view.scales = on;
    if (remember) shell.store(StorageKeys.scales, on);
    document.querySelector('[data-action="scales"]').setAttribute("aria-checked", String(on));
    M._pageSetScales(on ? 1 : 0);
    shell.showPictures();
  }
  function setEditing(on, remember) {
    view.editing = on;
    if (remember) shell.store(StorageKeys.editing, on);
    document.querySelector('[data-action="edit-population"]').setAttribute("aria-checked", String(on));
    $("population-chart").classList.toggle("editing", on);
  }

  // ---- calendar ----------------------------------------------------------------
  function buildCalendar() {
    const today = new Date();
    const first = new Date(today.getFullYear(), today.getMonth(), 1);
    const start = new Date(first);
    start.setDate(1 - first.getDay());  // weeks start on Sunday
    // The day names the window shows: the locale's narrow ones.
    const names = shell.lang === "ja" ? ["日", "月", "火", "水", "木", "金", "土"] : ["S", "M", "T", "W", "T", "F", "S"];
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
    // A picture of the month, hidden from screen readers as the desktop's is decoration.
    $("calendar").innerHTML = html + "</tbody></table>";
  }

  // ---- start -------------------------------------------------------------------
  // The window as the link says (value: its parameters; linkGood: none was bad).
  function init(value, linkGood) {
    M._pageInit(value("text") === "none" ? 0 : 1);
    if (linkGood) M._pageApplyLink();
    showChoices();
    view.statistics = value("stats") ? value("stats") === "1" : shell.stored(StorageKeys.statistics);
    view.scales = value("scales") ? value("scales") === "1" : shell.stored(StorageKeys.scales);
    view.editing = shell.stored(StorageKeys.editing);
    setupPopulationEditing();
    setStatistics(view.statistics, false);
    setScales(view.scales, false);
    setEditing(view.editing, false);
    showPopulation();
    const logo = $("logo");
    shell.putRgba(logo, M._pageLogoRgba(), logo.width, logo.height);
    shell.onClick($("start"), () => shell.startRun());
    shell.onClick($("end"), () => shell.endProgram());
    // Choices made during a run wait for its end.
    for (const radio of document.querySelectorAll('input[type="radio"]')) shell.holdDuringRun(radio);
    for (const radio of document.querySelectorAll('input[name="sample-size"]'))
      radio.addEventListener("change", () => chooseSampleSize(Number(radio.value)));
    for (const radio of document.querySelectorAll('input[name="repetitions"]')) radio.addEventListener("change", showAddItem);
    $("start").focus();
  }

  window.meansimPage = {
    load: shell.load,
    ready: shell.ready,
    state() {
      return Object.assign(shell.runState(), {
        samplesDrawn: !M ? 0 : shell.runState().running ? M._pageRunSamples() : M._pageSamplesDrawn(),
        title: document.getElementById("window-title").textContent,
        counter: $("counter").value,
      });
    },
    saveDataText: shell.saveDataText,
    chartPixels(name) {
      const i = Charts.indexOf(name);
      if (i < 0) throw new Error("no chart named " + name);
      return shell.picturePixels(i);
    },
  };
})();
