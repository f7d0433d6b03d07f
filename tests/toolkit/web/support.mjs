// What the page tests share: a static server on 127.0.0.1 for the site, and
// plain PPM pictures (the native scene programs' output) read as 0xRRGGBB.
import { createServer } from 'node:http';
// The browser driver, from this folder's packages, for the pages' tests wherever they are.
import { chromium } from 'playwright-core';
export { chromium };
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const TYPES = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
                '.mjs': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
                '.png': 'image/png', '.json': 'application/json', '.bmp': 'image/bmp' };

// The notes box's text, as the page holds it.
export const notesText = (page) => page.evaluate(() => document.getElementById('notes').value);

// Serves `root` on a free port of 127.0.0.1: { url, close() }.
export async function serve(root) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    try {
      const body = await readFile(join(root, path.endsWith('/') ? path + 'index.html' : path));
      response.writeHead(200, { 'content-type': TYPES[extname(path)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`,
           close: () => new Promise(resolve => server.close(resolve)) };
}

// A plain (P3) PPM picture: { width, height, pixels } with pixels 0xRRGGBB.
export function parsePpm(text) {
  const words = text.split(/\s+/).filter(Boolean);
  if (words[0] !== 'P3') throw new Error('not a plain PPM picture');
  const [width, height] = [Number(words[1]), Number(words[2])];
  const pixels = [];
  for (let i = 4; i + 2 < words.length; i += 3)
    pixels.push((Number(words[i]) << 16) | (Number(words[i + 1]) << 8) | Number(words[i + 2]));
  return { width, height, pixels };
}

// Debian's chromium, headless, and the site served, for the tests of one
// file (node:test's before and after given): { browser, server } once started.
export function browserAndSite(site, before, after) {
  const running = {};
  before(async () => {
    running.browser = await chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
                                              args: ['--no-sandbox'] });
    running.server = await serve(site);
  });
  after(async () => {
    await running.browser?.close();
    await running.server?.close();
  });
  return running;
}

// A page's state (window.<program>Page.state()), and the state once `check`
// holds of it, or an error naming `what` after `ms`.
export const stateOf = (page, program = 'meansim') =>
  page.evaluate((name) => window[name].state(), `${program}Page`);
export async function untilState(page, check, what, { program = 'meansim', ms = 20000 } = {}) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await stateOf(page, program);
    if (check(s)) return s;
    if (Date.now() > end) throw new Error(`waited ${ms} ms for ${what}: ${JSON.stringify(s)}`);
    await page.waitForTimeout(30);
  }
}
