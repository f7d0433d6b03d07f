// The web edition as a whole, served over http as a school's server serves
// it: after the first visit it works with no network (the site's service
// worker), a new version of the site replaces what the browser kept, and
// each page's manifest makes it an app with its icons.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { chromium, notesText, serve } from './support.mjs';

const site = resolve(process.env.SITE ?? '../../../build-web/site');

// The site in a folder of its own, served on 127.0.0.1, so that a test may
// change it as a new version would.
let browser, folder, server;
before(async () => {
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args: ['--no-sandbox'] });
  folder = await mkdtemp(join(tmpdir(), 'site-'));
  await cp(site, folder, { recursive: true });
  server = await serve(folder);
});
after(async () => {
  await browser?.close();
  await server?.close();
  await rm(folder, { recursive: true, force: true });
});

// A first visit, once the site's worker keeps it and serves the page.
async function firstVisit(context, path) {
  const page = await context.newPage();
  await page.goto(`${server.url}/${path}`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });
  return page;
}
const keptCaches = (page) => page.evaluate(() => caches.keys());

describe('the site', () => {
  test('after its first visit the site works with no network: the index, and a page with a run from its link', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 1000 } });
    await firstVisit(context, 'index.html');
    await context.setOffline(true);
    const page = await context.newPage();
    await page.goto(`${server.url}/index.html`);
    assert.match(await page.locator('h1:visible').textContent(), /Teaching simulations/);
    await page.goto(`${server.url}/meansim.html?lang=en&seed=1&n=10&R=100&speed=nopauses&start=1`);
    await page.evaluate(() => window.meansimPage.ready);
    await page.waitForFunction(() => window.meansimPage.state().finished);
    assert.match(await notesText(page), /Normal End of Job/);
    // Its help too.
    const help = await page.evaluate(async () => (await fetch('help/meansim-page.en.html')).status);
    assert.equal(help, 200);
    await context.close();
  });

  test('a new version of the site replaces what the browser kept', async () => {
    const context = await browser.newContext();
    const page = await firstVisit(context, 'meansim.html?lang=en');
    const [old] = await keptCaches(page);
    assert.equal((await keptCaches(page)).length, 1);
    // The server gets a new version: a changed file and its worker's new version.
    const texts = join(folder, 'meansim-texts.js');
    await writeFile(texts, (await readFile(texts, 'utf8')) + '\n// a new version\n');
    const worker = join(folder, 'sw.js');
    await writeFile(worker, (await readFile(worker, 'utf8')).replace(old.replace('teaching-simulations-', ''), 'new-version'));
    await page.reload();
    // The browser looks for a new worker as the page loads; the new one
    // keeps the new files before the old ones are dropped.
    for (const end = Date.now() + 20000; ; await page.waitForTimeout(100)) {
      const keys = await keptCaches(page);
      if (keys.length === 1 && keys[0] === 'teaching-simulations-new-version') break;
      assert.ok(Date.now() < end, `the caches kept: ${keys}`);
    }
    await page.reload();
    await page.evaluate(() => window.meansimPage.ready);
    const served = await page.evaluate(async () => (await fetch('meansim-texts.js')).text());
    assert.match(served, /a new version/);
    await context.close();
  });

  test('the index introduces the three programs in either language, each with its picture, and its links open pages of the site', async () => {
    const page = await browser.newPage();
    for (const [lang, heading] of [['en', 'Teaching simulations'], ['ja', '授業のためのシミュレーション']]) {
      await page.goto(`${server.url}/index.html?lang=${lang}`);
      const shown = await page.evaluate(async () => {
        const main = [...document.querySelectorAll('main')].find((m) => !m.hidden);
        const links = [];
        for (const a of main.querySelectorAll('a')) links.push([a.getAttribute('href'), (await fetch(a.href)).status]);
        await Promise.all([...main.querySelectorAll('img')].map((i) => i.decode()));
        return { lang: document.documentElement.lang, heading: main.querySelector('h1').textContent,
                 programs: [...main.querySelectorAll('h2')].map((h) => h.textContent),
                 pictures: [...main.querySelectorAll('img')].map((i) => i.naturalWidth > 0 && i.alt !== ''), links };
      });
      assert.equal(shown.lang, lang);
      assert.equal(shown.heading, heading);
      assert.deepEqual(shown.programs, ['meansim', 'battlesim', 'commutesim']);
      assert.deepEqual(shown.pictures, [true, true, true]);
      assert.ok(shown.links.length > 0);
      for (const [href, status] of shown.links) assert.equal(status, 200, href);
    }
    await page.close();
  });

  test("each page's manifest makes it an app, with its icons at 192 and 512 pixels", async () => {
    const context = await browser.newContext();
    const page = await firstVisit(context, 'meansim.html?lang=en');
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    // Nothing but the test's browser window being a private one.
    assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), []);
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      const out = [];
      for (const icon of manifest.icons.filter((i) => i.type === 'image/png')) {
        const image = await createImageBitmap(await (await fetch(icon.src)).blob());
        const c = new OffscreenCanvas(image.width, image.height), g = c.getContext('2d');
        g.drawImage(image, 0, 0);
        const d = g.getImageData(0, 0, image.width, image.height).data;
        let red = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] < 60 && d[i + 3] > 200) ++red;
        out.push({ sizes: icon.sizes, width: image.width, height: image.height, red });
      }
      return { name: manifest.short_name, start: manifest.start_url, icons: out };
    });
    assert.equal(icons.name, 'meansim');
    assert.equal(icons.start, 'meansim.html');
    assert.deepEqual(icons.icons.map((i) => [i.sizes, i.width, i.height]), [['192x192', 192, 192], ['512x512', 512, 512]]);
    // The icon's normal curve, in red.
    for (const icon of icons.icons) assert.ok(icon.red > icon.width, `${icon.sizes}: ${icon.red} red pixels`);
    await context.close();
  });
});
