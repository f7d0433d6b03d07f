// The page shell, on meansim's page in Debian's chromium, headless: a run
// lasts what its pacing says at the speed chosen (the module's run clock),
// the speed keys and the title, the form box, and an error no one caught
// shown in the message box.
import { test, before, after, describe } from 'node:test';
import assert from 'node:assert/strict';
import { browserAndSite, notesText } from './support.mjs';

const running = browserAndSite(process.env.SITE ?? '../../../build-web/site', before, after);

async function open(query) {
  const page = await running.browser.newPage({ viewport: { width: 1280, height: 1000 } });
  // English unless the query says otherwise.
  const language = /(^|&)lang=/.test(query) ? '' : `${query ? '&' : ''}lang=en`;
  await page.goto(`${running.server.url}/meansim.html?${query}${language}`);
  await page.evaluate(() => window.meansimPage.ready);
  return page;
}

// The run's length in seconds, measured inside the page from the click on Start.
const runLength = page => page.evaluate(() => new Promise(done => {
  const start = performance.now();
  const wait = () => (window.meansimPage.state().finished ? done((performance.now() - start) / 1000)
                                                          : requestAnimationFrame(wait));
  document.getElementById('start').click();
  requestAnimationFrame(wait);
}));

describe('page shell', () => {
  // 100 samples of 2 ms each: 0.2 s at the normal pace. A busy machine may
  // make a run longer, never shorter.
  for (const [speed, paced] of [['half', 0.4], ['quadruple', 0.05]]) {
    test(`a run at ${speed} speed lasts its pacing`, async () => {
      const page = await open(`seed=1&n=10&R=100&speed=${speed}`);
      const seconds = await runLength(page);
      assert.ok(seconds >= paced * 0.9, `${seconds} s, paced ${paced} s`);
      assert.ok(seconds < paced + 0.5, `${seconds} s, paced ${paced} s`);
      await page.close();
    });
  }

  test('the speed keys change the speed and the title during a run, within the speeds; outside one they are the browser\'s', async () => {
    const page = await open('R=2000&n=100');
    const title = () => page.evaluate(() => document.getElementById('window-title').textContent);
    assert.equal(await title(), 'Form1');
    // Outside a run: Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+P are left to the browser (zoom, print).
    const taken = await page.evaluate(() => ['=', '+', '-', '0', 'p'].map((key) => {
      const e = new KeyboardEvent('keydown', { key, ctrlKey: true, bubbles: true, cancelable: true });
      document.body.dispatchEvent(e);
      return e.defaultPrevented;
    }));
    assert.deepEqual(taken, [false, false, false, false, false]);
    assert.equal(await title(), 'Form1');
    // During a run, held by Pause, they act.
    await page.locator('#start').click();
    await page.keyboard.press('Control+p');
    assert.equal(await title(), 'Form1 (paused)');
    for (const [key, expected] of [['Control+=', 'Form1 (2x, paused)'], ['Control+=', 'Form1 (4x, paused)'],
                                   ['Control+=', 'Form1 (no pauses, paused)'], ['Control+=', 'Form1 (no pauses, paused)'],
                                   ['Control+0', 'Form1 (paused)'], ['Control+-', 'Form1 (1/2x, paused)'],
                                   ['Control+-', 'Form1 (1/4x, paused)'], ['Control+-', 'Form1 (1/4x, paused)']]) {
      await page.keyboard.press(key);
      assert.equal(await title(), expected, `after ${key}`);
    }
    await page.keyboard.press('Escape');
    await page.close();
  });

  test('a page whose module cannot load says so, and what to do', async () => {
    // The site's folder opened from disk: the browser refuses the module's fetch.
    const page = await running.browser.newPage({ viewport: { width: 1024, height: 768 } });
    const site = new URL(process.env.SITE ?? '../../../build-web/site', `file://${process.cwd()}/`).pathname;
    await page.goto(`file://${site}/meansim.html?lang=en`);
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible', timeout: 20000 });
    const text = await page.locator('#message-text').textContent();
    assert.match(text, /could not be loaded/);
    assert.match(text, /single\/meansim\.html/);
    assert.match(text, /web server/);
    await page.close();
  });

  test('the form box gives what was typed, or Cancel by Escape', async () => {
    const page = await open('');
    const answer = page.evaluate(() => PageShell.current.askForm('Parameters', [['A', '1'], ['B', '2']]));
    const fields = page.locator('#message-form input');
    await fields.first().waitFor({ state: 'visible' });
    assert.equal(await fields.count(), 2);
    await fields.nth(1).fill('20');
    await fields.nth(1).press('Enter');
    assert.deepEqual(await answer, { id: 'ok', values: ['1', '20'] });
    assert.equal(await page.locator('#message').isVisible(), false);

    const cancelled = page.evaluate(() => PageShell.current.askForm('Parameters', [['A', '1']]));
    await fields.first().waitFor({ state: 'visible' });
    await page.keyboard.press('Escape');
    assert.equal((await cancelled).id, 'cancel');
    // A plain input box after a form shows no form.
    const typed = page.evaluate(() => PageShell.current.ask('Name', [['ok', 'OK']], 'x'));
    await page.locator('#message-input').waitFor({ state: 'visible' });
    assert.equal(await page.locator('#message-form').isVisible(), false);
    await page.locator('#message-input').press('Enter');
    assert.deepEqual(await typed, { id: 'ok', value: 'x' });
    await page.close();
  });

  test('an error no one caught is shown in the message box', async () => {
    const page = await open('');
    await page.evaluate(() => { setTimeout(() => { throw new Error('the module refused'); }, 0); });
    const message = page.locator('#message');
    await message.waitFor({ state: 'visible' });
    assert.match(await page.locator('#message-text').textContent(), /the module refused/);
    await page.close();
  });

  test("a session's refusal is shown with its message, in the page's language, not as a number", async () => {
    for (const [lang, text] of [['en', 'A population is five probabilities, each at least 0, that add up to 1.'],
                                ['ja', '母集団は、どれも 0 以上で合計が 1 になる五つの確率です。']]) {
      const page = await open(`lang=${lang}`);
      const thrown = await page.evaluate(() => {
        try {
          PageShell.current.module._pageSetPopulation(0.5, 0.5, 0.5, 0, 0);
          return null;
        } catch (e) {
          return e.message;
        }
      });
      assert.equal(thrown, text);
      // Thrown where no one catches it, it reaches the message box.
      await page.evaluate(() => { setTimeout(() => PageShell.current.module._pageSetBar(7, 0.5), 0); });
      await page.locator('#message').waitFor({ state: 'visible' });
      assert.equal((await page.locator('#message-text').textContent()).trim(),
                   lang === 'en' ? 'The population has five bars, no other.' : '母集団の棒は五本だけです。');
      // The population the page shows is the one it had.
      assert.deepEqual(await page.evaluate(() => [0, 1, 2, 3, 4].map((k) => PageShell.current.module._pagePopulationBar(k))),
                       [0.4, 0.2, 0.1, 0.1, 0.2]);
      await page.close();
    }
  });

  test("notes and pictures are read by the core's rules: Shift-JIS, unreadable bytes, a bitmap and a refused one", async () => {
    const page = await open('');
    // Shift-JIS notes with CR LF line ends.
    await page.locator('#open-file').setInputFiles({ name: 'memo.txt', mimeType: 'text/plain',
      buffer: Buffer.from([0x93, 0xFA, 0x96, 0x7B, 0x0D, 0x0A, 0x41]) });
    await page.waitForFunction(() => document.querySelector('#notes').value !== '');
    assert.equal(await notesText(page), '日本\nA');
    assert.equal(await page.locator('#message').isVisible(), false);
    // A byte no encoding reads: the text with a replacement character, and the warning naming the file.
    await page.locator('#open-file').setInputFiles({ name: 'odd.txt', mimeType: 'text/plain',
      buffer: Buffer.from([0x41, 0xFF, 0x42]) });
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.match(await page.locator('#message-text').textContent(), /odd\.txt/);
    assert.equal(await notesText(page), 'A\uFFFDB');
    await page.locator('#message button').first().click();

    // A 2 x 1 bitmap of 24 bits: red, then green, shown as the core decodes it.
    const bmp = Buffer.alloc(62);
    bmp.write('BM', 0);
    bmp.writeUInt32LE(62, 2);
    bmp.writeUInt32LE(54, 10);
    bmp.writeUInt32LE(40, 14);
    bmp.writeInt32LE(2, 18);
    bmp.writeInt32LE(1, 22);
    bmp.writeUInt16LE(1, 26);
    bmp.writeUInt16LE(24, 28);
    Buffer.from([0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0]).copy(bmp, 54);
    await page.locator('#open-picture').setInputFiles({ name: 'two.bmp', mimeType: 'image/bmp', buffer: bmp });
    await page.waitForFunction(() => document.querySelector('#logo').width === 2);
    const shown = await page.evaluate(() => {
      const c = document.querySelector('#logo');
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    });
    assert.deepEqual(shown, [255, 0, 0, 255, 0, 255, 0, 255]);
    // Not a bitmap: the desktop's message, and the picture stays.
    await page.locator('#open-picture').setInputFiles({ name: 'no.bmp', mimeType: 'image/bmp',
      buffer: Buffer.from('PK this is no bitmap at all') });
    await page.locator('#message').waitFor({ state: 'visible' });
    assert.ok((await page.locator('#message-text').textContent()).trim().length > 0);
    assert.equal(await page.evaluate(() => document.querySelector('#logo').width), 2);
    await page.close();
  });

  test('the notes box keeps a text box\'s keys, and what is typed during a run goes in after it', async () => {
    const page = await open('seed=1&n=10&R=500');
    // A click in the box gives the focus to a screen reader's text box named Notes.
    await page.locator('#notes').click();
    assert.deepEqual(await page.evaluate(() => [document.activeElement.getAttribute('role'),
                                                document.activeElement.getAttribute('aria-label'),
                                                !!document.activeElement.closest('#notes')]), ['textbox', 'Notes', true]);
    // Enter starts a line with no indent of the line before; Tab leaves the box.
    await page.keyboard.type('  plan');
    await page.keyboard.press('Enter');
    await page.keyboard.type('x');
    assert.equal(await notesText(page), '  plan\nx');
    await page.keyboard.press('Backspace');
    // Typed and deleted while a run goes (the keys of a run the window
    // holds): nothing until the run's end line, then all of it in order.
    await page.locator('#start').click();
    await page.locator('#notes').click();
    await page.keyboard.type('ab');
    await page.keyboard.press('Backspace');
    await page.keyboard.type('cd');
    assert.equal(await page.evaluate(() => window.meansimPage.state().finished), false);
    assert.equal(await notesText(page), '  plan\n');
    await page.waitForFunction(() => window.meansimPage.state().finished);
    await page.waitForFunction(() => document.getElementById('notes').value.endsWith('acd'));
    assert.equal(await notesText(page), '  plan\nNormal End of Job\nacd');
    // Undo takes back what was typed, never the run's end line.
    for (let i = 0; i < 4; ++i) await page.keyboard.press('Control+z');
    assert.equal(await notesText(page), '  plan\nNormal End of Job\n');
    // A file dropped on the box is not read into it.
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.items.add(new File(['a file dropped'], 'memo.txt', { type: 'text/plain' }));
      const target = document.querySelector('#notes .CodeMirror-lines');
      const box = target.getBoundingClientRect();
      target.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true,
                                                   clientX: box.left + 10, clientY: box.top + 10 }));
    });
    await page.waitForTimeout(200);
    assert.equal(await notesText(page), '  plan\nNormal End of Job\n');
    // Japanese, each character given as an input method gives it.
    await page.keyboard.press('Control+End');
    await page.keyboard.type('メモ: 平均は 50 付近');
    assert.equal(await notesText(page), '  plan\nNormal End of Job\nメモ: 平均は 50 付近');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.closest('#notes')), null);
    await page.close();
  });

  test('the largest notes the page takes keep a keystroke quick and a run at its pace', async () => {
    const page = await open('seed=1&n=10&R=500');
    const small = await runLength(page);
    await page.evaluate(() => {
      const line = 'Group 1: the sample means pile up around the population mean.\n';
      document.getElementById('notes').value = line.repeat(Math.floor(4 * 1048576 / line.length) - 1);
    });
    await page.locator('#notes').click();
    await page.keyboard.press('Control+End');
    // A key and the frame that shows it (a text box that lays out all of
    // 4 MiB takes one to two seconds).
    const started = Date.now();
    await page.keyboard.press('z');
    await page.evaluate(() => new Promise(done => requestAnimationFrame(() => setTimeout(done, 0))));
    const keystroke = Date.now() - started;
    assert.ok(keystroke < 400, `a keystroke in 4 MiB of notes: ${keystroke} ms`);
    const large = await runLength(page);
    assert.ok(large < small + 0.5, `a 1 s run: ${small} s with no notes, ${large} s with 4 MiB`);
    assert.match((await notesText(page)).slice(-40), /mean\.\nz\nNormal End of Job$/);
    await page.close();
  });

  test('dialogs keep the focus while open and give it back: Tab stays in the help, Enter then presses nothing it should not', async () => {
    const page = await open('');
    const focused = () => page.evaluate(() => document.activeElement && document.activeElement.id);
    await page.locator('#start').focus();
    await page.keyboard.press('F1');
    await page.locator('#help-box').waitFor({ state: 'visible' });
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.press('Tab');
      assert.ok(['help-close', 'help-frame'].includes(await focused()), `Tab ${i} left the help`);
    }
    await page.locator('#help-close').focus();
    await page.keyboard.press('Escape');
    assert.equal(await page.locator('#help-box').isVisible(), false);
    assert.equal(await focused(), 'start');
    // The message box likewise.
    const answered = page.evaluate(() => PageShell.current.askYesNo('Go on?'));
    await page.locator('#message').waitFor({ state: 'visible' });
    for (let i = 0; i < 3; ++i) {
      await page.keyboard.press('Tab');
      assert.ok(await page.evaluate(() => document.getElementById('message').contains(document.activeElement)), `Tab ${i} left the message`);
    }
    await page.keyboard.press('Escape');
    assert.equal(await answered, 'no');
    assert.equal(await focused(), 'start');
    await page.close();
  });
});
