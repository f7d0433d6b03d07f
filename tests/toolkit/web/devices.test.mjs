// The page shell on the screens a school has, on meansim's page in Debian's
// chromium, headless: a projector's 1080p, a split screen below 100 %, a
// tablet and a phone by touch, a learning platform's sandboxed frame; the
// menus' keys in both languages and the shortcuts browsers leave to a page.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserAndSite, notesText, stateOf as state, untilState } from './support.mjs';

const running = browserAndSite(process.env.SITE ?? '../../../build-web/site', before, after);

// A page in a context of its own (viewport, touch, device pixels).
async function open(query, options = {}) {
  const context = await running.browser.newContext({ viewport: { width: 1280, height: 1000 }, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', e => errors.push(String(e)));
  await page.goto(`${running.server.url}/meansim.html?lang=en${query ? '&' + query : ''}`);
  await page.evaluate(() => window.meansimPage.ready);
  return { page, context, errors };
}
const until = (page, check, what, ms = 20000) => untilState(page, check, what, { ms });

// A chart as the page shows it against the core's pixels, along its axes
// (the column and the row with the most dark pixels): for each dark pixel
// of the core there, the darkest pixel the page's canvas shows in its place
// (0 black .. 255 white).
const shownAxes = (page, chart) => page.evaluate((chart) => {
  const core = window.meansimPage.chartPixels(chart);
  const canvas = document.getElementById(chart + '-chart');
  const f = canvas.width / core.width;
  const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const dark = (x, y) => { const p = core.pixels[y * core.width + x]; return ((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 192; };
  let column = 0, row = 0, most = -1;
  for (let x = 0; x < core.width; ++x) {
    let n = 0;
    for (let y = 0; y < core.height; ++y) n += dark(x, y);
    if (n > most) { most = n; column = x; }
  }
  most = -1;
  for (let y = 0; y < core.height; ++y) {
    let n = 0;
    for (let x = 0; x < core.width; ++x) n += dark(x, y);
    if (n > most) { most = n; row = y; }
  }
  const shown = (x, y) => {
    let darkest = 255;
    for (let cy = Math.floor(y * f); cy < Math.min(canvas.height, Math.ceil((y + 1) * f)); ++cy)
      for (let cx = Math.floor(x * f); cx < Math.min(canvas.width, Math.ceil((x + 1) * f)); ++cx) {
        const i = 4 * (cy * canvas.width + cx);
        darkest = Math.min(darkest, (data[i] + data[i + 1] + data[i + 2]) / 3);
      }
    return darkest;
  };
  const pixels = [];
  for (let y = 0; y < core.height; ++y) if (dark(column, y)) pixels.push({ x: column, y, darkest: shown(column, y) });
  for (let x = 0; x < core.width; ++x) if (dark(x, row)) pixels.push({ x, y: row, darkest: shown(x, row) });
  return { factor: f, pixels };
}, chart);

describe('the page on a projector, a split screen, a tablet and a phone', () => {
  test('a 1080p projector: the window fills the screen, the charts at its resolution; View > Size holds 150 % across visits', async () => {
    const { page, context } = await open('', { viewport: { width: 1920, height: 1080 } });
    const fill = await page.evaluate(() => {
      const r = document.getElementById('window').getBoundingClientRect();
      return { width: r.width, height: r.height };
    });
    assert.ok(fill.width > 1900 || fill.height > 1060, `the window fills 1920x1080: ${JSON.stringify(fill)}`);
    const chart = await page.evaluate(() => {
      const c = document.getElementById('distribution-chart');
      return { backing: c.width, shown: c.getBoundingClientRect().width };
    });
    assert.ok(Math.abs(chart.backing - chart.shown) <= 1, `a canvas pixel to a screen pixel: ${JSON.stringify(chart)}`);
    // The population chart's axes: every pixel of them shown dark.
    const axes = await shownAxes(page, 'population');
    assert.ok(axes.factor > 1.5 && axes.pixels.length > 300, JSON.stringify(axes.factor));
    for (const p of axes.pixels) assert.ok(p.darkest < 64, `(${p.x}, ${p.y}) shown dark (${p.darkest})`);

    await page.locator('.menu-title', { hasText: 'View' }).click();
    await page.locator('.submenu-title[data-text="Si&ze"]').click();
    await page.locator('[data-size="1.5"]').click();
    const scale = () => page.evaluate(() => {
      const w = document.getElementById('window');
      return w.getBoundingClientRect().width / w.offsetWidth;
    });
    assert.ok(Math.abs(await scale() - 1.5) < 1e-6);
    await page.reload();
    await page.evaluate(() => window.meansimPage.ready);
    assert.ok(Math.abs(await scale() - 1.5) < 1e-6, 'the size chosen holds on the next visit');
    assert.equal(await page.locator('[data-size="1.5"]').getAttribute('aria-checked'), 'true');
    await context.close();
  });

  test('a 683 px split screen: below 100 % no row of a chart is dropped', async () => {
    const { page, context } = await open('seed=2&n=10&R=100&speed=nopauses&start=1', { viewport: { width: 683, height: 768 } });
    await until(page, s => s.finished, 'the run');
    for (const chart of ['population', 'sample', 'distribution']) {
      const shown = await shownAxes(page, chart);
      assert.ok(shown.factor < 1, `${chart} below 100 %: ${shown.factor}`);
      assert.ok(shown.pixels.length > 150);
      for (const p of shown.pixels) assert.ok(p.darkest < 200, `${chart} (${p.x}, ${p.y}) shown (${p.darkest})`);
    }
    await context.close();
  });

  test('a tablet by touch: rows of 44 px, and a run with Pause, Step and Stop on the screen, one tap each', async () => {
    const { page, context, errors } = await open('seed=5&n=100&R=2000', { viewport: { width: 1024, height: 768 }, hasTouch: true, isMobile: true });
    assert.equal(await page.locator('#run-bar').isVisible(), false);
    await page.locator('.menu-title', { hasText: 'Run' }).tap();
    const rows = await page.evaluate(() => [...document.querySelectorAll('.menu-title, #run-menu + .menu-items > button')]
      .map(b => ({ text: b.textContent, height: b.getBoundingClientRect().height })));
    for (const r of rows) assert.ok(r.height >= 43.5, `${r.text}: ${r.height} px`);
    await page.locator('.menu-title', { hasText: 'Run' }).tap();
    // A radio button's row takes a finger: a tap 18 px above the middle of "10" still chooses it.
    const ten = await page.locator('input[name="sample-size"][value="10"]').boundingBox();
    await page.touchscreen.tap(ten.x + ten.width / 2, ten.y + ten.height / 2 - 18);
    assert.equal(await page.locator('input[name="sample-size"][value="10"]').isChecked(), true);
    await page.locator('label', { hasText: '100' }).first().tap();
    assert.equal(await page.locator('input[name="sample-size"][value="100"]').isChecked(), true);

    await page.locator('#start').tap();
    await until(page, s => s.running && s.samplesDrawn > 10, 'the run under way');
    const bar = await page.locator('#run-bar').boundingBox();
    assert.ok(bar && bar.height >= 44);
    for (const id of ['run-pause', 'run-step', 'run-stop'])
      assert.ok((await page.locator('#' + id).boundingBox()).height >= 44, id);
    await page.locator('#run-pause').tap();
    let s = await until(page, s => s.paused, 'the pause');
    assert.match(s.title, /paused/);
    const held = s.samplesDrawn;
    await page.locator('#run-step').tap();
    s = await state(page);
    assert.equal(s.samplesDrawn, held + 1);
    await page.locator('#run-stop').tap();
    await until(page, s => !s.running, 'the stop');
    assert.equal(await page.locator('#run-bar').isVisible(), false);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a phone held upright: the charts and the controls stacked in its width, and a run by touch', async () => {
    const { page, context, errors } = await open('seed=3&n=10&R=100', { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 3 });
    assert.equal(await page.evaluate(() => document.body.classList.contains('stacked')), true);
    const boxes = await page.evaluate(() => ['population-chart', 'sample-chart', 'distribution-chart', 'start', 'end', 'notes']
      .map(id => { const r = document.getElementById(id).getBoundingClientRect(); return { id, left: r.left, right: r.right, top: r.top, height: r.height, width: r.width }; }));
    for (const b of boxes) assert.ok(b.left >= 0 && b.right <= 390.5, `${b.id} inside the phone's width`);
    const chart = boxes.find(b => b.id === 'population-chart');
    assert.ok(chart.width > 300, 'the charts take the width');
    assert.ok(boxes.find(b => b.id === 'start').height >= 44);
    // One under another.
    const tops = boxes.filter(b => b.id.endsWith('chart')).map(b => b.top);
    assert.ok(tops[0] < tops[1] && tops[1] < tops[2]);
    // Drawn at the phone's three device pixels to a CSS pixel.
    assert.ok(await page.evaluate(() => document.getElementById('population-chart').width) >= 900);
    await page.locator('#start').tap();
    await until(page, s => s.finished, 'the run');
    assert.deepEqual(errors, []);
    await context.close();
  });
});

describe("the page's keys, menus and title", () => {
  test('shortcuts are keys a browser leaves to the page; its own keys (new tab, reload, print) stay the browser\'s', async () => {
    const { page, context } = await open('');
    // Ctrl+T, Ctrl+R, Ctrl+Shift+C and Ctrl+P outside a run: the page does not take them.
    const taken = await page.evaluate(() => [['t', 'KeyT', false], ['r', 'KeyR', false], ['C', 'KeyC', true], ['p', 'KeyP', false]]
      .map(([key, code, shiftKey]) => {
        const e = new KeyboardEvent('keydown', { key, code, ctrlKey: true, shiftKey, bubbles: true, cancelable: true });
        document.body.dispatchEvent(e);
        return e.defaultPrevented;
      }));
    assert.deepEqual(taken, [false, false, false, false]);
    assert.equal(await page.locator('#statistics').isVisible(), false);
    await page.keyboard.press('Alt+Shift+T');
    assert.equal(await page.locator('#statistics').isVisible(), true);
    // The menus show the keys that act.
    await page.locator('.menu-title', { hasText: 'View' }).click();
    assert.match(await page.locator('[data-action="statistics"]').textContent(), /Alt\+Shift\+T/);
    await page.keyboard.press('Escape');
    await page.locator('.menu-title', { hasText: 'Run' }).click();
    assert.match(await page.locator('[data-action="repeat"]').textContent(), /Alt\+Shift\+R/);
    await context.close();
  });

  test('every menu and submenu has access keys of its own, in both languages; Speed is a submenu the keyboard opens', async () => {
    for (const lang of ['en', 'ja']) {
      const { page, context } = await open(`lang=${lang}`);
      const clashes = await page.evaluate(() => {
        const levels = [[...document.querySelectorAll('.menu-title')]];
        for (const items of document.querySelectorAll('.menu-items'))
          levels.push([...items.children].map(c => (c.classList.contains('submenu') ? c.firstElementChild : c)).filter(c => c.tagName === 'BUTTON'));
        const found = [];
        for (const level of levels) {
          const keys = level.map(b => b.dataset.key).filter(k => k);
          const twice = keys.filter((k, i) => keys.indexOf(k) !== i);
          if (twice.length) found.push(level.map(b => b.getAttribute('aria-label')).join(' | ') + ': ' + twice.join(','));
        }
        return found;
      });
      assert.deepEqual(clashes, [], lang);
      await context.close();
    }
    const { page, context } = await open('seed=1&n=10&R=2000');
    await page.locator('#start').click();
    await page.keyboard.press('Alt+r');
    await page.keyboard.press('d');  // Speed
    assert.equal(await page.locator('[data-speed="double"]').isVisible(), true);
    await page.keyboard.press('d');  // Double speed
    assert.match((await state(page)).title, /2x/);
    await page.keyboard.press('Escape');
    await context.close();
  });

  test('the window shows its title and the run\'s state; the tab says what the page is', async () => {
    const { page, context } = await open('n=100&R=2000');
    assert.equal(await page.locator('#window-title').textContent(), 'Form1');
    assert.match(await page.title(), /meansim/);
    assert.doesNotMatch(await page.title(), /Form1/);
    await page.locator('#start').click();
    await page.keyboard.press('Control+=');
    await page.keyboard.press('Control+p');
    assert.equal(await page.locator('#window-title').textContent(), 'Form1 (2x, paused)');
    assert.equal(await page.evaluate(() => document.getElementById('titlebar').classList.contains('paused')), true);
    await page.keyboard.press('Escape');
    await context.close();
  });
});

describe('files where a school has them', () => {
  test('Copy link from the one file says what the link does there, and offers the site\'s link when the page knows the site', async () => {
    const single = new URL(process.env.SINGLE ?? '../../../build-web/single/meansim.html', `file://${process.cwd()}/`).pathname;
    const context = await running.browser.newContext({ viewport: { width: 1280, height: 1000 } });
    const page = await context.newPage();
    await page.addInitScript(() => { window.shellSiteAddress = 'https://school.example/sims/'; });
    await page.goto(`file://${single}?lang=en`);
    await page.evaluate(() => window.meansimPage.ready);
    // No run yet: there is no run to link to.
    await page.locator('.menu-title', { hasText: 'Run' }).click();
    assert.equal(await page.locator('[data-action="copy-link"]').isDisabled(), true);
    await page.keyboard.press('Escape');
    await page.evaluate(() => { document.querySelector('input[name="repetitions"][value="100"]').checked = true; });
    await page.locator('#start').click();
    await until(page, s => s.finished, 'the run');
    await page.locator('.menu-title', { hasText: 'Run' }).click();
    await page.locator('[data-action="copy-link"]').click();
    await page.locator('#message').waitFor({ state: 'visible' });
    const text = await page.locator('#message-text').textContent();
    const seed = await page.evaluate(() => PageShell.current.module._pageLastSeed());
    assert.match(text, /opened from a file \(meansim\.html\)/);
    assert.match(text, new RegExp(`file://\\S*meansim\\.html\\?\\S*seed=${seed}`));
    assert.match(text, new RegExp(`https://school\\.example/sims/meansim\\.html\\?\\S*seed=${seed}\\S*R=100`));
    await context.close();
  });

  test('in a learning platform\'s frame without downloads, Save data says so and offers its text to copy', async () => {
    const context = await running.browser.newContext({ viewport: { width: 1280, height: 1000 } });
    const page = await context.newPage();
    await page.route(`${running.server.url}/platform.html`, route => route.fulfill({ contentType: 'text/html',
      body: '<iframe sandbox="allow-scripts allow-same-origin" src="meansim.html?lang=en&seed=4&n=10&R=100&speed=nopauses&start=1" width="1200" height="900"></iframe>' }));
    await page.goto(`${running.server.url}/platform.html`);
    const frame = page.frameLocator('iframe');
    const inside = page.frames()[1];
    await inside.waitForFunction(() => window.meansimPage && window.meansimPage.state().finished);
    const csv = await inside.evaluate(() => window.meansimPage.saveDataText());
    assert.ok(csv.length > 20);
    await inside.evaluate(() => document.dispatchEvent(new KeyboardEvent('keydown', { key: 'D', code: 'KeyD', ctrlKey: true, shiftKey: true, bubbles: true, cancelable: true })));
    await frame.locator('#message').waitFor({ state: 'visible' });
    assert.match(await frame.locator('#message-text').textContent(), /does not allow downloads: meansim\.csv was not saved/);
    assert.equal(await frame.locator('#message-copy').inputValue(), csv);
    await context.close();
  });

  test('changed notes are kept by the browser, even when the page is left at once, and come back on the next visit, with a message', async () => {
    const { page, context } = await open('');
    // Left at once after typing: the page keeps them as it goes.
    await page.locator('#notes').click();
    await page.keyboard.type('Group 3: the means pile up near 37.5');
    page.on('dialog', d => d.accept());
    await page.reload();
    await page.evaluate(() => window.meansimPage.ready);
    assert.equal(await notesText(page), 'Group 3: the means pile up near 37.5');
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.match(await page.locator('#message-text').textContent(), /kept by the browser/);
    // The notes' question names what the page does: a download, not a drive of the desktop's.
    await page.locator('#message button').click();
    await page.locator('.menu-title', { hasText: 'File' }).click();
    await page.locator('[data-action="new"]').click();
    const question = await page.locator('#message-text').textContent();
    assert.match(question, /St971Memo\.txt in the browser's downloads/);
    assert.doesNotMatch(question, /e:|\\/);
    await page.locator('#message button', { hasText: 'No' }).click();
    await page.waitForTimeout(1300);
    await page.reload();
    await page.evaluate(() => window.meansimPage.ready);
    assert.equal(await notesText(page), '');
    assert.equal(await page.locator('#message').isVisible(), false);
    await context.close();
  });

  test('Save picture shows the notes where the screen does, at the device\'s resolution', async () => {
    const { page, context } = await open('', { viewport: { width: 1280, height: 1000 }, deviceScaleFactor: 2 });
    await page.evaluate(() => {
      const notes = document.getElementById('notes');
      notes.value = Array.from({ length: 30 }, (_, i) => 'line ' + (i + 1)).join('\n');
      notes.querySelector('.CodeMirror').CodeMirror.scrollTo(null, 2 * 19);
    });
    // The rows with ink in the notes, on the screen and in the picture.
    const rows = await page.evaluate(() => {
      const picture = PageShell.current.windowPicture();
      const notes = document.getElementById('notes'), client = document.getElementById('client');
      const win = document.getElementById('window');
      const f = picture.width / client.offsetWidth;
      const scale = win.getBoundingClientRect().width / win.offsetWidth;
      const box = notes.getBoundingClientRect(), origin = client.getBoundingClientRect();
      const x = Math.round((box.left - origin.left) / scale * f), y = Math.round((box.top - origin.top) / scale * f);
      const w = Math.round(notes.clientWidth * f), h = Math.round(notes.clientHeight * f);
      const data = picture.getContext('2d').getImageData(x, y, w, h).data;
      const ink = [];
      for (let row = 0; row < h; ++row) {
        let dark = false;
        for (let col = 4; col < w && !dark; ++col) { const i = 4 * (row * w + col); dark = data[i + 2] > 90 && data[i] < 90; }
        ink.push(dark);
      }
      return { width: picture.width, clientWidth: client.offsetWidth, f, ink };
    });
    assert.equal(rows.width, Math.round(rows.clientWidth * rows.f));
    assert.ok(rows.f > 1.9, `at the device's resolution: ${rows.f}`);
    const shot = await page.locator('#notes').screenshot();
    const onScreen = await page.evaluate(async (png) => {
      const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + png)).blob());
      const notes = document.getElementById('notes');
      const c = new OffscreenCanvas(image.width, image.height), g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const d = g.getImageData(0, 0, image.width, image.height).data;
      const top = Math.round((notes.offsetHeight - notes.clientHeight) / 2 * image.height / notes.offsetHeight);
      const ink = [];
      for (let row = top; row < image.height; ++row) {
        let dark = false;
        for (let col = 8; col < image.width - 40 && !dark; ++col) { const i = 4 * (row * image.width + col); dark = d[i + 2] > 90 && d[i] < 90; }
        ink.push(dark);
      }
      return ink;
    }, shot.toString('base64'));
    // The first lines' ink starts on the same rows (within 3 device pixels).
    const bands = (ink) => ink.reduce((starts, dark, i) => (dark && !ink[i - 1] ? [...starts, i] : starts), []).slice(0, 4);
    const [a, b] = [bands(rows.ink), bands(onScreen)];
    assert.equal(a.length, 4);
    for (let i = 0; i < 4; ++i) assert.ok(Math.abs(a[i] - b[i]) <= 3, `line ${i}: picture ${a[i]}, screen ${b[i]}`);
    await context.close();
  });

  test('Load Image: the last picture chosen wins over a large one still being read', async () => {
    const { page, context } = await open('');
    const bmp = (width, height, bgr) => {
      const row = Math.ceil(width * 3 / 4) * 4, b = Buffer.alloc(54 + row * height);
      b.write('BM', 0); b.writeUInt32LE(b.length, 2); b.writeUInt32LE(54, 10); b.writeUInt32LE(40, 14);
      b.writeInt32LE(width, 18); b.writeInt32LE(height, 22); b.writeUInt16LE(1, 26); b.writeUInt16LE(24, 28);
      for (let y = 0; y < height; ++y) for (let x = 0; x < width; ++x) Buffer.from(bgr).copy(b, 54 + y * row + 3 * x);
      return b;
    };
    const large = bmp(1500, 1500, [255, 0, 0]), small = bmp(3, 2, [0, 0, 255]);
    await page.evaluate(([large, small]) => {
      const input = document.getElementById('open-picture');
      const bytes = (base64) => Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      for (const [name, data] of [['large.bmp', large], ['small.bmp', small]]) {
        const t = new DataTransfer();
        t.items.add(new File([bytes(data)], name, { type: 'image/bmp' }));
        input.files = t.files;
        input.dispatchEvent(new Event('change'));
      }
    }, [large.toString('base64'), small.toString('base64')]);
    await page.waitForFunction(() => !document.body.classList.contains('working'));
    await page.waitForTimeout(300);
    assert.deepEqual(await page.evaluate(() => { const c = document.getElementById('logo'); return [c.width, c.height]; }), [3, 2]);
    await context.close();
  });
});
