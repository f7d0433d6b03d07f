// meansim's page in Debian's chromium, headless, on the site (served from
// 127.0.0.1) and on the single file (opened from disk): what it shows at
// first, a seeded run against the desktop's data and pictures, run control by
// key and by mouse, the question before changed notes go, a bad parameter,
// samples of 1 with samples added to them, the layout on a small and a large
// screen, both languages, the page's own help and the names of the files it
// downloads.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { chromium, serve, notesText, parsePpm, stateOf as state, untilState } from '../../toolkit/web/support.mjs';

const SITE = process.env.SITE ?? '../../../build-web/site';
const SINGLE = process.env.SINGLE ?? '../../../build-web/single/meansim.html';
const NATIVE = process.env.NATIVE_BIN ?? '../../../build/bin';

let browser;
let server;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
                                    args: ['--no-sandbox'] });
  server = await serve(SITE);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const native = (program, ...args) =>
  execFileSync(`${NATIVE}/${program}`, args, { encoding: 'latin1', maxBuffer: 1 << 26 });

// Opens the page with the given query; returns it with the errors it logged.
async function open(where, query = '', viewport = { width: 1280, height: 1000 }) {
  const page = await browser.newPage({ viewport });
  const errors = [];
  page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', e => errors.push(String(e)));
  const url = where === 'single' ? `file://${new URL(SINGLE, `file://${process.cwd()}/`).pathname}`
                                 : `${server.url}/meansim.html`;
  await page.goto(url + (query ? `?${query}` : ''));
  await page.evaluate(() => window.meansimPage.ready);
  return { page, errors };
}

const until = (page, check, what, ms = 20000) => untilState(page, check, what, { ms });

for (const where of ['site', 'single']) {
  describe(`meansim page (${where})`, () => {
    test('loads with no error and shows the first start', async () => {
      assert.ok(where === 'site' || existsSync(SINGLE), `no single file at ${SINGLE}`);
      const { page, errors } = await open(where);
      for (const id of ['start', 'end', 'counter', 'notes', 'file-menu', 'population-chart',
                        'sample-chart', 'distribution-chart'])
        assert.ok(await page.locator(`#${id}`).isVisible(), `#${id} shown`);
      assert.equal(await page.locator('input[name="sample-size"][value="30"]').isChecked(), true);
      assert.equal(await page.locator('input[name="repetitions"][value="500"]').isChecked(), true);
      const s = await state(page);
      assert.equal(s.running, false);
      assert.equal(s.samplesDrawn, 0);
      // The population chart is drawn by the core at once, the same as the desktop's.
      const population = await page.evaluate(() => window.meansimPage.chartPixels('population'));
      assert.ok(new Set(population.pixels).size > 2, 'the population chart is drawn');
      assert.deepEqual(errors, []);
      await page.close();
    });

    test('a seeded run gives the desktop run: its data and its picture', async () => {
      const { page, errors } = await open(where, 'seed=5&n=30&R=500&speed=nopauses&start=1&text=none');
      const s = await until(page, s => s.finished, 'the end of the run');
      assert.equal(s.samplesDrawn, 500);
      assert.match(await notesText(page), /Normal End of Job/);
      assert.equal(await page.evaluate(() => window.meansimPage.saveDataText()),
                   native('meansim_run_data', '5', '30', '500'));
      const shown = await page.evaluate(() => window.meansimPage.chartPixels('distribution'));
      const expected = parsePpm(native('meansim_scenes', 'run:5:30:500:notext'));
      assert.equal(shown.width, expected.width);
      assert.equal(shown.height, expected.height);
      const differing = shown.pixels.filter((p, i) => p !== expected.pixels[i]).length;
      assert.equal(differing, 0, 'pixels of the distribution chart that differ from the native');
      assert.deepEqual(errors, []);
      await page.close();
    });

    test("Help shows the page's own help, in the page's language", async () => {
      for (const lang of ['en', 'ja']) {
        const { page, errors } = await open(where, `lang=${lang}`);
        await page.locator('.menu-title').last().click();
        await page.locator('[data-action="help"]').click();
        await page.locator('#help-box').waitFor({ state: 'visible' });
        const help = page.frameLocator('#help-frame');
        await help.locator('h2').waitFor();
        assert.equal(await help.locator('html').getAttribute('lang'), lang);
        const text = await help.locator('body').textContent();
        // It names Copy link to this run as the page's Run menu shows it in this language.
        const copyLink = (await page.locator('[data-action="copy-link"]').getAttribute('aria-label')).replace(/\(.\)$/, '');
        assert.ok(text.includes(copyLink), `the help names ${copyLink}`);
        assert.match(text, lang === 'en' ? /Opening the page/ : /ページの開き方/);
        // Not the window's help, which tells of the command line.
        assert.doesNotMatch(text, /--seed|--batch/);
        assert.deepEqual(errors, []);
        await page.close();
      }
    });
  });
}

describe('meansim page: using it', () => {
  test('pause, step and stop by key', async () => {
    const { page } = await open('site', 'seed=9&n=100&R=2000&speed=quarter');
    await page.locator('#start').click();
    await until(page, s => s.running && s.samplesDrawn > 0, 'the run to start');
    await page.keyboard.press('Control+p');
    const paused = await until(page, s => s.paused, 'the pause');
    assert.match(paused.title, /paused|一時停止/);
    const still = await state(page);
    await page.waitForTimeout(300);
    assert.equal((await state(page)).samplesDrawn, still.samplesDrawn, 'no sample while paused');
    await page.keyboard.press('Control+ArrowRight');
    await until(page, s => s.samplesDrawn === still.samplesDrawn + 1, 'one step');
    await page.keyboard.press('Escape');
    const stopped = await until(page, s => !s.running, 'the stop');
    assert.ok(stopped.samplesDrawn < 2000);
    await page.close();
  });

  test('pause and stop by mouse', async () => {
    const { page } = await open('site', 'lang=en&seed=9&n=100&R=2000&speed=quarter');
    await page.locator('#start').click();
    await until(page, s => s.running && s.samplesDrawn > 0, 'the run to start');
    await page.locator('#run-menu').click();
    await page.getByRole('menuitemcheckbox', { name: /Pause/ }).click();
    const paused = await until(page, s => s.paused, 'the pause');
    assert.match(paused.title, /paused/);
    await page.locator('#run-menu').click();
    await page.getByRole('menuitem', { name: /Stop/ }).click();
    const stopped = await until(page, s => !s.running, 'the stop');
    assert.equal(stopped.finished, false);
    assert.ok(stopped.samplesDrawn < 2000);
    await page.close();
  });

  test('changed notes: the page asks before it goes, unchanged ones go at once', async () => {
    const { page } = await open('site');
    const asked = [];
    page.on('dialog', async dialog => {
      asked.push(dialog.type());
      await dialog.dismiss();  // stay
    });
    // Typed as a user types, which also lets the page ask before it goes.
    await page.locator('#notes').click();
    await page.keyboard.type('a lesson plan');
    await page.goto('about:blank').catch(() => {});  // refused by staying
    assert.deepEqual(asked, ['beforeunload']);
    assert.match(page.url(), /meansim\.html/);
    assert.equal(await notesText(page), 'a lesson plan');
    await page.close();

    const fresh = await open('site');
    fresh.page.on('dialog', async dialog => { asked.push(dialog.type()); await dialog.dismiss(); });
    await fresh.page.locator('#notes').click();
    await fresh.page.goto('about:blank');
    assert.equal(fresh.page.url(), 'about:blank');
    assert.deepEqual(asked, ['beforeunload']);
    await fresh.page.close();
  });

  test('the files the help names are the names the page downloads them under', async () => {
    const { page } = await open('site', 'lang=en&seed=1&n=10&R=100&speed=nopauses&start=1');
    await until(page, s => s.finished, 'the run');
    const saved = [];
    for (const action of ['save', 'save-picture', 'save-population-chart', 'save-sample-chart',
                          'save-distribution-chart', 'save-data']) {
      const [download] = await Promise.all([page.waitForEvent('download'),
                                            page.locator(`[data-action="${action}"]`).dispatchEvent('click')]);
      saved.push(download.suggestedFilename());
    }
    for (const lang of ['en', 'ja']) {
      const help = await readFile(`${SITE}/help/meansim-page.${lang}.html`, 'utf8');
      const named = [...help.matchAll(/<code>([\w.-]+\.(?:txt|png|csv))<\/code>/g)].map(m => m[1]);
      assert.deepEqual([...named].sort(), [...saved].sort(), `the files of meansim-page.${lang}.html`);
    }
    await page.close();
  });

  test('a bad parameter is named and the page opens with the defaults', async () => {
    const { page, errors } = await open('site', 'n=7&seed=5');
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await message.textContent(), /\bn\b/);
    assert.match(await message.textContent(), /7/);
    assert.equal(await page.locator('input[name="sample-size"][value="30"]').isChecked(), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a parameter given twice is named as such, and the page opens with the defaults', async () => {
    const { page, errors } = await open('site', 'lang=en&n=10&n=50');
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await page.locator('#message-text').textContent(), /parameter n is not valid \(given more than once\)/);
    assert.equal(await page.locator('input[name="sample-size"][value="30"]').isChecked(), true);
    assert.deepEqual(errors, []);
    await page.close();
  });

  for (const viewport of [{ width: 1024, height: 768 }, { width: 2560, height: 1600 }]) {
    test(`every control inside the window at ${viewport.width}x${viewport.height}`, async () => {
      const { page } = await open('site', '', viewport);
      const boxes = await page.evaluate(() =>
        // The notes box as a whole (the text box inside it that takes the
        // keys is clipped to the caret by the editor).
        [...document.querySelectorAll('button, input, textarea, canvas, select, [role="menubar"], #notes')]
          .filter(e => e.offsetParent !== null && !e.closest('#notes .CodeMirror'))
          .map(e => { const r = e.getBoundingClientRect();
                      return { what: e.id || e.name || e.textContent.trim().slice(0, 20),
                               left: r.left, top: r.top, right: r.right, bottom: r.bottom }; }));
      assert.ok(boxes.length >= 10);
      for (const b of boxes) {
        assert.ok(b.left >= 0 && b.top >= 0, `${b.what} starts inside`);
        assert.ok(b.right <= viewport.width + 0.5 && b.bottom <= viewport.height + 0.5,
                  `${b.what} ends inside (${b.right}, ${b.bottom})`);
      }
      await page.close();
    });
  }

  test('by touch: taps work the menus and Start, a finger drags a bar of the population', async () => {
    const context = await browser.newContext({ hasTouch: true, viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    await page.goto(`${server.url}/meansim.html?lang=en&seed=3&n=10&R=100`);
    await page.evaluate(() => window.meansimPage.ready);
    await page.locator('#start').tap();
    await until(page, s => s.finished, 'the run started by a tap');
    const before = await page.evaluate(() => window.meansimPage.chartPixels('population'));
    await page.locator('.menu-title', { hasText: 'Population' }).tap();
    await page.locator('[data-action="edit-population"]').tap();
    // The first bar (value 0), dragged by a finger from its top down to 0.1.
    const box = await page.locator('#population-chart').boundingBox();
    const at = (x, y) => ({ x: box.x + x * box.width / 220, y: box.y + y * box.height / 220 });
    const cdp = await context.newCDPSession(page);
    const touch = (type, point) => cdp.send('Input.dispatchTouchEvent',
      { type, touchPoints: point ? [{ x: point.x, y: point.y }] : [] });
    await touch('touchStart', at(30, 50));
    for (const y of [80, 120, 160, 170]) await touch('touchMove', at(30, y));
    await touch('touchEnd');
    const after = await page.evaluate(() => window.meansimPage.chartPixels('population'));
    assert.notDeepEqual(after.pixels, before.pixels, 'the drag changed the population chart');
    // Row 175 of the first bar's column: grey inside the bar before, white above it after.
    const grey = 0x808080, white = 0xffffff;
    assert.equal(before.pixels[175 * 220 + 30], grey);
    assert.equal(after.pixels[150 * 220 + 30], white);
    await context.close();
  });

  test('a shape chosen in the Population menu is the core\'s named population, drawn as the chart of a fresh start', async () => {
    const { page, errors } = await open('site', 'lang=en&text=none');
    await page.locator('.menu-title', { hasText: 'Population' }).click();
    await page.locator('[data-shape="2"]').click();  // bell-shaped
    assert.deepEqual(await page.evaluate(() => [0, 1, 2, 3, 4].map((k) => PageShell.current.module._pagePopulationBar(k))),
                     [0.1, 0.2, 0.4, 0.2, 0.1]);
    assert.equal(await page.locator('[data-shape="2"]').getAttribute('aria-checked'), 'true');
    assert.equal(await page.locator('[data-shape="0"]').getAttribute('aria-checked'), 'false');
    // The bars: the middle one (value 50, 0.4 high: rows 50..209 at column 110) grey, the first only 0.1 high.
    const chart = await page.evaluate(() => window.meansimPage.chartPixels('population'));
    const grey = 0x808080, white = 0xffffff;
    assert.equal(chart.pixels[60 * 220 + 110], grey);
    assert.equal(chart.pixels[60 * 220 + 30], white);
    assert.equal(chart.pixels[200 * 220 + 30], grey);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('switching the language after a run writes the statistics line, the summary and the calendar in the new one', async () => {
    const { page, errors } = await open('site', 'lang=en&stats=1&seed=4&n=10&R=100&speed=nopauses&start=1');
    await until(page, s => s.finished, 'the run');
    assert.match(await page.locator('#statistics').textContent(), /Population: mean/);
    assert.match(await page.locator('#chart-summary').textContent(), /Population: values 0, 25, 50, 75, 100 .* 100 sample means drawn: mean [0-9.]+, SD [0-9.]+\. Their histogram is highest from \d+ to \d+/);
    assert.deepEqual(await page.locator('#calendar th').allTextContents(), ['S', 'M', 'T', 'W', 'T', 'F', 'S']);
    await page.locator('.menu-title', { hasText: 'View' }).click();
    await page.locator('[data-lang="ja"]').click();
    const line = await page.locator('#statistics').textContent();
    assert.doesNotMatch(line, /Population: mean/);
    assert.match(line, /[\u3000-\u9fff]/);
    assert.match(await page.locator('#chart-summary').textContent(), /標本平均 100 個/);
    assert.deepEqual(await page.locator('#calendar th').allTextContents(), ['日', '月', '火', '水', '木', '金', '土']);
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('the statistics line is read out when a run is paused or ends, not while it goes', async () => {
    const { page } = await open('site', 'lang=en&stats=1&seed=2&n=100&R=2000');
    const busy = () => page.locator('#statistics').getAttribute('aria-busy');
    assert.equal(await page.locator('#statistics').getAttribute('role'), 'status');
    assert.notEqual(await busy(), 'true');
    await page.locator('#start').click();
    await until(page, s => s.running && s.samplesDrawn > 20, 'the run under way');
    assert.equal(await busy(), 'true');
    await page.keyboard.press('Control+p');
    assert.equal(await busy(), 'false');
    await page.keyboard.press('Control+p');
    assert.equal(await busy(), 'true');
    await page.keyboard.press('Escape');
    await until(page, s => !s.running, 'the stop');
    assert.equal(await busy(), 'false');
    await page.close();
  });

  test('samples of 1 from the link, then Add more samples: the picture of both runs, as the batch rows pool them', async () => {
    const { page, errors } = await open('site', 'lang=en&seed=7&n=1&R=100&speed=nopauses&stats=1&text=none');
    assert.equal(await page.locator('input[name="sample-size"]:checked').count(), 0);
    assert.equal(await page.locator('[data-sample-size="1"]').getAttribute('aria-checked'), 'true');
    const add = page.locator('#add-samples-item');
    assert.equal(await add.isDisabled(), true, 'nothing to add to before a run');
    await page.locator('#start').click();
    await until(page, s => s.finished && s.samplesDrawn === 100, 'the first run');
    assert.match(await page.locator('#statistics').textContent(), /SD\/√1 = 39\.13/);
    assert.equal(await add.getAttribute('aria-label'), 'Add 100 more samples');
    await page.locator('input[name="repetitions"][value="500"]').check();
    assert.equal(await add.getAttribute('aria-label'), 'Add 500 more samples');
    assert.equal(await add.isDisabled(), false);
    await page.locator('#run-menu').click();
    await page.getByRole('menuitem', { name: 'Add 500 more samples' }).click();
    await until(page, s => !s.running && s.samplesDrawn === 600, 'the samples added');
    assert.equal(await page.locator('#counter').inputValue(), '600');
    assert.match(await page.locator('#statistics').textContent(), /Samples: 600/);
    assert.equal((await notesText(page)).match(/Normal End of Job/g).length, 2);

    // The data: run 1 of seed 7 with its 100 samples and run 2 with its 500, class by class.
    const rows = (args) => native('meansim-batch', '--batch', '--sample-size', '1', ...args).trim().split('\n').slice(1)
      .map(line => line.split(','));
    const first = rows(['--seed', '7', '--runs', '1', '--repetitions', '100'])[0];
    const added = rows(['--seed', '7', '--runs', '2', '--repetitions', '500'])[1];
    const data = await page.evaluate(() => window.meansimPage.saveDataText());
    const classes = data.trim().split('\n').slice(1);
    assert.equal(classes.length, 20);
    classes.forEach((line, c) => {
      const f = line.split(',');
      assert.equal(f[3], '600');  // samples_drawn
      assert.equal(Number(f[12]), Number(first[6 + c]) + Number(added[6 + c]), `class ${c + 1}`);
      assert.equal(f[13], `${added[1]}:500`);
    });
    const distribution = await page.evaluate(() => window.meansimPage.chartPixels('distribution'));

    // Another size takes nothing more; its link gives the whole picture again.
    await page.locator('input[name="sample-size"][value="10"]').check();
    assert.equal(await add.isDisabled(), true);
    assert.equal(await page.locator('[data-sample-size="10"]').getAttribute('aria-checked'), 'true');
    const link = await page.evaluate(() => {
      const shell = PageShell.current, M = shell.module;
      return shell.withText('en', (l) => shell.withText('nopauses', (s) => M.UTF8ToString(M._pageLinkToLastRun(l, s))));
    });
    assert.match(link, new RegExp(`&n=1&R=100&add=${added[1]}:500&`));
    const again = await open('site', `${link}&text=none`);
    await until(again.page, s => s.finished && s.samplesDrawn === 600, 'the picture from its link');
    assert.equal(await again.page.evaluate(() => window.meansimPage.saveDataText()), data);
    assert.deepEqual(await again.page.evaluate(() => window.meansimPage.chartPixels('distribution')), distribution);
    assert.deepEqual(again.errors, []);
    await again.page.close();

    // Repeat: the picture of both runs again, samples of 1 in force.
    await page.keyboard.press('Alt+Shift+R');
    await until(page, s => s.finished && s.samplesDrawn === 600, 'the repeat');
    assert.equal(await page.evaluate(() => window.meansimPage.saveDataText()), data);
    assert.equal(await page.locator('input[name="sample-size"]:checked').count(), 0);
    assert.equal(await page.locator('[data-sample-size="1"]').getAttribute('aria-checked'), 'true');
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('English and Japanese', async () => {
    const en = await open('site', 'lang=en&stats=1');
    assert.match(await en.page.locator('#statistics').textContent(), /Population: mean/);
    assert.equal(await en.page.evaluate(() => document.documentElement.lang), 'en');
    await en.page.close();
    const ja = await open('site', 'lang=ja&stats=1');
    const text = await ja.page.locator('#statistics').textContent();
    assert.doesNotMatch(text, /Population: mean/);
    assert.match(text, /[\u3000-\u9fff]/);
    assert.equal(await ja.page.evaluate(() => document.documentElement.lang), 'ja');
    await ja.page.close();
  });
});

describe('meansim page for a screen reader', () => {
  test('the summary is read when a run ends, not while it goes; it says the population, the theory and the shape, and follows a new population; decoration is hidden', async () => {
    const { page, errors } = await open('site', 'lang=en&seed=6&n=10&R=500');
    // Rewrites of the live region while the run goes, and after it.
    await page.evaluate(() => {
      window.summaryWrites = [];
      new MutationObserver(() => window.summaryWrites.push(window.meansimPage.state().running))
        .observe(document.getElementById('chart-summary'), { childList: true, characterData: true, subtree: true });
    });
    await page.locator('#start').click();
    await until(page, s => s.finished, 'the run');
    const writes = await page.evaluate(() => window.summaryWrites);
    assert.deepEqual(writes.filter(running => running), [], 'no rewrite while the run went');
    assert.ok(writes.length >= 1 && writes.length <= 2, JSON.stringify(writes));
    const summary = await page.locator('#chart-summary').textContent();
    assert.match(summary, /probabilities 0\.40, 0\.20, 0\.10, 0\.10, 0\.20; mean 37\.50, SD 39\.13/);
    assert.match(summary, /Theory for samples of 10: the sample means centre on 37\.50 with standard error 12\.37/);
    assert.match(summary, /500 sample means drawn: .*(roughly symmetric|skewed to the (right|left))\./);
    // A new population: the summary says it, and no old run's figures.
    await page.locator('.menu-title', { hasText: 'Population' }).click();
    await page.locator('[data-shape="2"]').click();
    const after = await page.locator('#chart-summary').textContent();
    assert.match(after, /probabilities 0\.10, 0\.20, 0\.40, 0\.20, 0\.10; mean 50\.00/);
    assert.match(after, /No samples drawn yet\./);
    // The calendar and the spare box are decoration; the window's heading is a heading.
    const tree = await page.evaluate(() => ({
      calendar: document.getElementById('calendar').getAttribute('aria-hidden'),
      spare: document.getElementById('spare').getAttribute('aria-hidden'),
      heading: [document.getElementById('heading').getAttribute('role'), document.getElementById('heading').getAttribute('aria-level')],
    }));
    assert.deepEqual(tree, { calendar: 'true', spare: 'true', heading: ['heading', '1'] });
    assert.deepEqual(errors, []);
    await page.close();
  });
});
