// The web page host played as a player meets it, in Debian's headless Chromium with touch
// emulation: the demo by touches (taps, a long-press drag, a ship from the panel, a check, an
// undo), a reload that keeps the board and its undo history, the generator running in its
// worker while frames go on, portrait and landscape viewports, storage refused, a damaged
// stored record and a hostile document. Screenshots go to the directory given (build/web-shots).
//   node play.test.mjs SITE_DIR SHOTS_DIR
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { serve, launch, PORTRAIT, LANDSCAPE, PHONE_LANDSCAPE, TABLET, TABLET_LANDSCAPE, DESKTOP, WIDE, Mouse, TouchScreen } from './browser.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const shots = path.resolve(process.argv[3] || 'build/web-shots');
fs.rmSync(shots, { recursive: true, force: true });
fs.mkdirSync(shots, { recursive: true });

const EMPTY = 0, WATER = 1, SHIP = 2;
const server = await serve(site, { '/other.html': '<!doctype html><title>another page of the site</title>' });
const browser = await launch();
let failures = 0;

// NAVORA_WEB_ONLY=words runs only the tests whose names hold those words.
const only = process.env.NAVORA_WEB_ONLY || '';

async function test(name, body) {
  if (only && !name.includes(only)) return;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  try {
    await body(page, context);
    assert.deepEqual(errors, [], 'no script error on the page');
    console.log('ok   ' + name);
  } catch (error) {
    failures++;
    console.log('FAIL ' + name + '\n     ' + String(error.stack || error).split('\n').join('\n     '));
    await page.screenshot({ path: path.join(shots, 'failed-' + name.replace(/\W+/g, '-') + '.png') }).catch(() => {});
  } finally {
    await context.close();
  }
}

async function load(page, query = '?clock=manual&puzzle=fleet-10x10', viewport = PORTRAIT) {
  await page.setViewport(viewport);
  await page.goto(server.url + '/index.html' + query);
  await page.waitForFunction(() => window.navora && window.navora.ready, { timeout: 30000 });
}

const state = (page) => page.evaluate(() => window.navora.state());
const cellPoint = (page, r, c) => page.evaluate((r, c) => window.navora.cellPoint(r, c), r, c);
async function cell(page, r, c) {
  const s = await state(page);
  return s.cells[r * s.cols + c];
}
async function frames(page, n = 1) {
  await page.evaluate((n) => { for (let i = 0; i < n; i++) window.navora.advance(1 / 40); }, n);
}
async function tapCell(touch, page, r, c) {
  await touch.tap(await cellPoint(page, r, c));
  await frames(page);
}
async function tapButton(touch, page, name) {
  const box = await page.evaluate((name) => {
    const b = [...document.querySelectorAll('#toolbar button, #hint-steps button')].find((x) => x.textContent === name);
    const r = b.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, disabled: b.disabled };
  }, name);
  assert.equal(box.disabled, false, name + ' is enabled');
  await touch.tap(box);
  await frames(page);
}
async function buttonStates(page) {
  return page.evaluate(() => Object.fromEntries([...document.querySelectorAll('#toolbar button')]
    .map((b) => [b.textContent, !b.disabled])));
}
async function maxDrawCalls(page, seen) {
  const n = await page.evaluate(() => window.navora.drawCalls());
  seen.push(n);
  return n;
}

await test('the demo played by touches, then a reload keeps the board and the undo history', async (page) => {
  const touch = new TouchScreen(page);
  await load(page);
  const draws = [];
  const start = await state(page);
  assert.equal(start.open, true);
  assert.equal(start.rows, 10);
  assert.equal(start.hasUndo, false);
  const names = Object.keys(await buttonStates(page));
  for (const name of ['Undo', 'Redo', 'Hint', 'Check', 'Pencil marks', 'Restart', 'Show solution', 'New puzzle']) {
    assert.ok(names.includes(name), 'a button named ' + name);
  }
  assert.deepEqual([(await buttonStates(page)).Undo, (await buttonStates(page)).Redo], [false, false]);
  await maxDrawCalls(page, draws);
  await page.screenshot({ path: path.join(shots, 'portrait-1-start.png') });

  // A tap shows on the next frame: the cell's pixel in the first frame drawn after the touch
  // against the last one before it.
  const p = await cellPoint(page, 4, 3);
  // The cell's look: a 5 x 5 grid of its pixels (water's waves leave gaps a single pixel may
  // fall into, at whatever size the layout gives the cell).
  await page.evaluate((p) => {
    window.tapFrames = new Map();
    const side = window.navora.cellPoint(0, 1).x - window.navora.cellPoint(0, 0).x;
    const look = () => {
      const pixels = [];
      for (let i = -2; i <= 2; i++) for (let j = -2; j <= 2; j++) pixels.push(...window.navora.readPixel(p.x + i * side / 6, p.y + j * side / 6));
      return pixels;
    };
    window.navora.onFrame((n) => window.tapFrames.set(n, [look(), window.navora.state().cells[43]]));
    window.addEventListener('pointerup', () => { window.tapAfterFrame = window.navora.frames(); });
  }, p);
  await frames(page);
  await touch.tap(p);
  await frames(page);
  const [before, after] = await page.evaluate(() => [window.tapFrames.get(window.tapAfterFrame), window.tapFrames.get(window.tapAfterFrame + 1)]);
  assert.equal(before[1], EMPTY);
  assert.equal(after[1], WATER, 'the first tap lays water');
  assert.notDeepEqual(after[0], before[0], 'the cell looks different in the first frame after the tap');

  // One-cell ships by tapping twice (water, then ship).
  await tapCell(touch, page, 4, 3);
  assert.equal(await cell(page, 4, 3), SHIP);
  for (const [r, c] of [[7, 9], [9, 8]]) {
    await tapCell(touch, page, r, c);
    await tapCell(touch, page, r, c);
    assert.equal(await cell(page, r, c), SHIP);
  }
  assert.equal((await buttonStates(page)).Undo, true, 'Undo is enabled once there is a move');

  // The ship of four: a long press on (1, 1) and a drag to the given end.
  await touch.drag(await cellPoint(page, 1, 1), await cellPoint(page, 1, 3), 0.8);
  await frames(page);
  assert.deepEqual([await cell(page, 1, 1), await cell(page, 1, 2), await cell(page, 1, 3)], [SHIP, SHIP, SHIP]);

  // A ship of three from the panel, laid into the bottom row.
  const panel = await page.evaluate(() => window.navora.panelShipPoint(3));
  assert.ok(panel, 'the panel shows a ship of three');
  await touch.down(panel);
  await page.evaluate(() => window.navora.advance(0.8));
  const from = await cellPoint(page, 9, 0), to = await cellPoint(page, 9, 2);
  for (let i = 1; i <= 10; i++) {
    await touch.move({ x: panel.x + (from.x - panel.x) * i / 10, y: panel.y + (from.y - panel.y) * i / 10 });
    await frames(page);
  }
  for (let i = 1; i <= 6; i++) {
    await touch.move({ x: from.x + (to.x - from.x) * i / 6, y: from.y + (to.y - from.y) * i / 6 });
    await frames(page);
  }
  await touch.up();
  await frames(page);
  assert.deepEqual([await cell(page, 9, 0), await cell(page, 9, 1), await cell(page, 9, 2)], [SHIP, SHIP, SHIP]);
  await maxDrawCalls(page, draws);
  await page.screenshot({ path: path.join(shots, 'portrait-2-ships.png') });

  // A mistake, found by Check and taken back by Undo (both tapped on the toolbar).
  await tapCell(touch, page, 0, 0);
  await tapCell(touch, page, 0, 0);
  assert.equal(await cell(page, 0, 0), SHIP);
  await tapButton(touch, page, 'Check');
  assert.equal((await state(page)).errors, 1);
  await frames(page, 4);
  await maxDrawCalls(page, draws);
  await page.screenshot({ path: path.join(shots, 'portrait-3-check.png') });
  await tapButton(touch, page, 'Undo');
  assert.equal(await cell(page, 0, 0), EMPTY, 'undo takes the mistake back');
  assert.equal((await state(page)).errors, 0);
  assert.equal((await buttonStates(page)).Redo, true, 'Redo is enabled after an undo');

  // The hint: its words in the status line and its marks over the board.
  await tapButton(touch, page, 'Hint');
  const hint = await page.evaluate(() => ({ hint: window.navora.hint(), status: document.getElementById('status').textContent,
    marks: document.querySelectorAll('#marks rect').length,
    dots: document.querySelectorAll('#marks circle').length,
    strokes: document.querySelectorAll('#marks path').length }));
  assert.ok(hint.hint && hint.hint.text, 'a hint with its explanation');
  assert.equal(hint.status, hint.hint.text);
  assert.ok(hint.marks > 0, 'the hint marks cells');
  // Each cell it decides carries the shape of its value, not only a colour: a dot for a ship
  // part, a wave for water (and a wrong cell a cross).
  const decided = hint.hint.changes || [];
  assert.ok(decided.length > 0, 'a deduction decides cells');
  assert.equal(hint.dots, decided.filter((c) => c.value === SHIP).length, 'a dot on each ship part it decides');
  assert.equal(hint.strokes, decided.filter((c) => c.value === WATER).length + (hint.hint.kind === 'wrong-cell' ? 1 : 0),
    'a wave on each water cell it decides');
  await page.screenshot({ path: path.join(shots, 'portrait-4-hint.png') });

  assert.ok(Math.max(...draws) <= 12, 'at most 12 draw calls a frame: ' + draws.join(' '));
  const played = await state(page);
  assert.ok(await page.evaluate(() => window.navora.saved()), 'the documents reached IndexedDB');

  // Reload: the same puzzle, the same cells, and the history to undo.
  await page.reload();
  await page.waitForFunction(() => window.navora && window.navora.ready, { timeout: 30000 });
  const reopened = await state(page);
  assert.equal(reopened.id, played.id);
  assert.deepEqual(reopened.cells, played.cells);
  assert.equal(reopened.hasUndo, true);
  assert.equal(reopened.hasRedo, true, 'the undone moves can still be redone');
  await page.screenshot({ path: path.join(shots, 'portrait-5-reloaded.png') });
  await tapButton(touch, page, 'Undo');
  assert.equal(await cell(page, 9, 2), EMPTY, 'undo after the reload takes the panel ship back');
  // Left at once: what the page writes when it is hidden is what the next visit finds.
  const left = await state(page);
  await page.reload();
  await page.waitForFunction(() => window.navora && window.navora.ready, { timeout: 30000 });
  assert.deepEqual((await state(page)).cells, left.cells, 'the undo made just before leaving is kept');
});

await test('portrait and landscape viewports, and a live rotation', async (page) => {
  await load(page, '?clock=manual&puzzle=fleet-08x08', LANDSCAPE);
  const inside = async () => page.evaluate(() => {
    const s = window.navora.state();
    const controls = document.getElementById('controls').getBoundingClientRect();
    const points = [];
    for (const [r, c] of [[0, 0], [0, s.cols - 1], [s.rows - 1, 0], [s.rows - 1, s.cols - 1]]) points.push(window.navora.cellPoint(r, c));
    const board = document.getElementById('board');
    return { points, w: innerWidth, h: controls.top, canvas: [board.width, board.height],
             expected: [Math.round(innerWidth * devicePixelRatio), Math.round(controls.top * devicePixelRatio)] };
  });
  let seen = await inside();
  for (const p of seen.points) assert.ok(p.x > 0 && p.x < seen.w && p.y > 0 && p.y < seen.h, 'cell ' + JSON.stringify(p) + ' on screen above the toolbar');
  assert.deepEqual(seen.canvas, seen.expected, 'the canvas has the device pixels of the viewport above the toolbar');
  assert.equal(seen.canvas[0], 1200);
  await page.screenshot({ path: path.join(shots, 'landscape-1.png') });
  await page.setViewport(PORTRAIT);
  await frames(page, 2);
  seen = await inside();
  assert.deepEqual(seen.canvas, seen.expected, 'the canvas follows the rotation');
  assert.equal(seen.canvas[0], 720);
  for (const p of seen.points) assert.ok(p.x > 0 && p.x < seen.w && p.y > 0 && p.y < seen.h, 'cell ' + JSON.stringify(p) + ' on screen after the rotation');
  await page.screenshot({ path: path.join(shots, 'landscape-2-rotated-to-portrait.png') });
});

await test('two fingers reach the core as one gesture; the mouse is one finger', async (page) => {
  // The ship board allows neither zoom nor pan: a pinch and a two-finger pan leave it where it
  // is and play no cell, as on the phone.
  const touch = new TouchScreen(page);
  await load(page, '?clock=manual&puzzle=fleet-10x10');
  const before = await state(page);
  const centre = await cellPoint(page, 5, 5);
  const fingers = (spread, dx = 0) => [{ id: 1, x: centre.x - spread + dx, y: centre.y }, { id: 2, x: centre.x + spread + dx, y: centre.y }];
  const twoFingers = async (from, step, pan) => {
    await touch.send('touchStart', fingers(from));
    for (let i = 1; i <= 10; i++) {
      await touch.send('touchMove', fingers(from + (pan ? 0 : i * step), pan ? i * step : 0));
      await frames(page);
    }
    await touch.send('touchEnd', []);
    await frames(page, 30);
  };
  await twoFingers(20, 8, false);
  await twoFingers(40, -6, true);
  const after = await state(page);
  assert.deepEqual(after.view, before.view, 'the board stays where it is');
  assert.deepEqual(after.cells, before.cells, 'no cell is played by two fingers');
  assert.equal(after.hasUndo, false);
  // Two fingers put down and lifted are no tap; the first of them alone is one.
  await touch.send('touchStart', fingers(20));
  await frames(page);
  await touch.send('touchEnd', []);
  await frames(page, 30);
  assert.deepEqual((await state(page)).cells, before.cells, 'two fingers lifted play no cell');
  await touch.tap(fingers(20)[0]);
  await frames(page);
  assert.notDeepEqual((await state(page)).cells, before.cells, 'the first finger alone taps a cell');
  await tapButton(touch, page, 'Undo');
  const p = await cellPoint(page, 4, 3);
  await page.mouse.click(p.x, p.y);
  await frames(page);
  assert.equal(await cell(page, 4, 3), WATER, 'a click is a tap');
  await new Mouse(page).click(p, 'right');
  await frames(page);
  assert.equal(await cell(page, 4, 3), EMPTY, 'a right click on water takes it away');
});

await test('the right button lays water: a click, a drag, and no menu of the browser', async (page) => {
  const mouse = new Mouse(page);
  await load(page, '?clock=manual&puzzle=fleet-10x10', DESKTOP);
  const start = await state(page);
  for (let c = 3; c <= 6; c++) assert.equal(start.cells[6 * start.cols + c], EMPTY, 'row 6 starts empty from column 3 to 6');
  const menus = await page.evaluate(() => {
    window.menusShown = 0;
    window.addEventListener('contextmenu', (e) => { if (!e.defaultPrevented) window.menusShown++; });
    return window.menusShown;
  });
  assert.equal(menus, 0);
  // A right click on an empty cell lays water, a second one takes it away, and a left click
  // still cycles as a tap does (water, then a ship part).
  await mouse.click(await cellPoint(page, 2, 5), 'right');
  await frames(page);
  assert.equal(await cell(page, 2, 5), WATER, 'a right click lays water');
  assert.equal((await state(page)).hasUndo, true, 'as one move to undo');
  await mouse.click(await cellPoint(page, 2, 5), 'right');
  await frames(page);
  assert.equal(await cell(page, 2, 5), EMPTY, 'a right click on water takes it away');
  await mouse.click(await cellPoint(page, 2, 5));
  await frames(page);
  await mouse.click(await cellPoint(page, 2, 5));
  await frames(page);
  assert.equal(await cell(page, 2, 5), SHIP, 'two left clicks still make a ship part');
  await mouse.click(await cellPoint(page, 2, 5), 'right');
  await frames(page);
  assert.equal(await cell(page, 2, 5), WATER, 'a right click on a ship part lays water, never a part');

  // A right drag along row 6 lays a run of water, and the left button plays as before after it.
  const from = await cellPoint(page, 6, 3), to = await cellPoint(page, 6, 6);
  await mouse.move(from);
  await mouse.down(from, 'right');
  for (let i = 1; i <= 12; i++) {
    await mouse.move({ x: from.x + (to.x - from.x) * i / 12, y: from.y });
    await frames(page);
  }
  await mouse.up(to);
  await frames(page);
  const run = await state(page);
  assert.deepEqual([3, 4, 5, 6].map((c) => run.cells[6 * run.cols + c]), [WATER, WATER, WATER, WATER], 'a right drag lays water on every cell it crosses');
  assert.deepEqual(run.cells.filter((v, i) => v !== start.cells[i]).length, 5, 'and on no other cell');
  await page.screenshot({ path: path.join(shots, 'mouse-right-drag-water.png') });
  await mouse.click(await cellPoint(page, 7, 2));
  await frames(page);
  assert.equal(await cell(page, 7, 2), WATER, 'after the right button a left click is a tap again');
  assert.equal(await page.evaluate(() => window.menusShown), 0, 'the browser showed no menu of its own over the board');
});

await test('keyboard play: the cursor frame, Space, the keys, Shift+arrows, focus', async (page) => {
  const mouse = new Mouse(page);
  await load(page, '?clock=manual&puzzle=fleet-10x10', DESKTOP);
  const side = await page.evaluate(() => window.navora.cellPoint(0, 1).x - window.navora.cellPoint(0, 0).x);
  const look = async (r, c) => {
    await frames(page);
    const p = await cellPoint(page, r, c);
    return page.screenshot({ clip: { x: p.x - side / 2, y: p.y - side / 2, width: side, height: side } });
  };
  const plain = await look(6, 4);
  // A click on (6, 3) plays it (water) and is where the frame first shows.
  await mouse.click(await cellPoint(page, 6, 3));
  await frames(page);
  assert.equal(await cell(page, 6, 3), WATER);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'board', 'a click gives the board the keys');
  const press = async (key, shift = false) => {
    if (shift) await page.keyboard.down('Shift');
    await page.keyboard.press(key);
    if (shift) await page.keyboard.up('Shift');
    await frames(page);
  };
  const cursor = () => page.evaluate(() => window.navora.keyCursor());
  assert.equal(await cursor(), null, 'no frame before a key');
  await press('ArrowRight');
  assert.deepEqual(await cursor(), { row: 6, col: 3 }, 'the first arrow shows the frame on the cell touched last');
  await press('ArrowRight');
  assert.deepEqual(await cursor(), { row: 6, col: 4 }, 'an arrow moves it');
  assert.ok(!(await look(6, 4)).equals(plain), 'the frame is drawn on the cell under it');
  await page.screenshot({ path: path.join(shots, 'keys-1-cursor-frame.png') });
  await press('ArrowLeft');
  assert.ok((await look(6, 4)).equals(plain), 'and leaves the cell it moved from as it was');
  await press('ArrowRight');
  // Space cycles as a tap does; W, S and E (and Delete) set water, a ship part, empty.
  await press(' ');
  assert.equal(await cell(page, 6, 4), WATER, 'Space: water');
  await press(' ');
  assert.equal(await cell(page, 6, 4), SHIP, 'Space again: a ship part');
  await press('KeyE');
  assert.equal(await cell(page, 6, 4), EMPTY, 'E: empty');
  await press('KeyS');
  assert.equal(await cell(page, 6, 4), SHIP, 'S: a ship part');
  await press('KeyW');
  assert.equal(await cell(page, 6, 4), WATER, 'W: water');
  await press('Delete');
  assert.equal(await cell(page, 6, 4), EMPTY, 'Delete: empty');
  await press('ArrowUp');
  await press('ArrowDown');
  await press('ArrowDown');
  assert.deepEqual(await cursor(), { row: 7, col: 4 }, 'up and down move it by rows');
  await press('ArrowUp');
  // Shift+arrows paint a run with the value of the cell left: water from (6, 3) on to (6, 6).
  await press('ArrowLeft');
  assert.deepEqual(await cursor(), { row: 6, col: 3 });
  for (let i = 0; i < 3; i++) await press('ArrowRight', true);
  const run = await state(page);
  assert.deepEqual([3, 4, 5, 6].map((c) => run.cells[6 * run.cols + c]), [WATER, WATER, WATER, WATER], 'Shift+arrows paint a run of water');
  assert.deepEqual(await cursor(), { row: 6, col: 6 });
  await page.screenshot({ path: path.join(shots, 'keys-2-shift-run.png') });
  assert.equal(await page.evaluate(() => [window.scrollX, window.scrollY, document.scrollingElement.scrollTop].join()), '0,0,0', 'arrows and Space never scroll the page');
  const prevented = await page.evaluate(() => new Promise((resolve) => {
    window.addEventListener('keydown', (e) => resolve(e.defaultPrevented), { once: true });
    document.getElementById('board').dispatchEvent(new KeyboardEvent('keydown', { key: ' ', bubbles: true, cancelable: true }));
  }));
  await frames(page);
  assert.equal(prevented, true, 'the board takes Space from the browser');
  await press('KeyE');

  // A toolbar button with the focus keeps its keys: Space presses it and plays no cell.
  const before = (await state(page)).cells;
  await page.focus('#pencil');
  await press(' ');
  assert.equal(await page.evaluate(() => window.navora.pencilMarks()), true, 'Space pressed the focused Pencil marks button');
  assert.deepEqual((await state(page)).cells, before, 'and played no cell');
  await press(' ');
  assert.equal(await page.evaluate(() => window.navora.pencilMarks()), false);
  // A dialog keeps its keys too.
  await page.click('#settings');
  await page.focus('input[data-key="Settings-CompletedLines"]');
  await press(' ');
  await press('KeyW');
  assert.equal(await page.$eval('input[data-key="Settings-CompletedLines"]', (b) => b.checked), true, 'Space ticks the focused box');
  assert.deepEqual((await state(page)).cells, before, 'and plays no cell');
  await page.keyboard.press('Escape');
  // A button clicked with the mouse gives the keys back to the board.
  await mouse.click(await page.evaluate(() => { const r = document.getElementById('undo').getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; }));
  await frames(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'board');
  const afterUndo = await state(page);
  await press('KeyW');
  assert.notDeepEqual((await state(page)).cells, afterUndo.cells, 'after a click on Undo the keys play the board again');
});

// Every viewport a player meets, each with the board sizes of the game: the device the page
// reports, and the board with its clues and the ships panel on the canvas, apart.
await test('the layout on phones, tablets and a wide window, in both orientations, up to 30 x 30', async (page) => {
  await load(page, '?clock=manual&puzzle=fleet-06x06', DESKTOP);
  const made = await page.evaluate(() => window.navora.newPuzzle(30, 30, 1, '5'));
  assert.ok(!made.error && made.id, 'a 30 x 30 puzzle: ' + JSON.stringify(made));
  await page.evaluate(() => window.navora.saved());
  const boards = [['6x6', 'fleet-06x06', 6], ['10x10', 'fleet-10x10', 10], ['30x30', made.id, 30]];
  const check = async (label, expectTablet) => {
    const seen = await page.evaluate(() => {
      const s = window.navora.state();
      const board = document.getElementById('board');
      const r = board.getBoundingClientRect();
      return { s, device: window.navora.device(), canvas: { w: board.width, h: board.height },
               css: { left: r.left, top: r.top, bottom: r.bottom, right: r.right },
               controlsTop: document.getElementById('controls').getBoundingClientRect().top,
               dpr: devicePixelRatio, vw: innerWidth, vh: innerHeight };
    });
    const { s } = seen;
    const where = label + ' ' + JSON.stringify({ frame: s.frame, panel: s.panel, surface: s.surface });
    assert.equal(seen.device.tablet, expectTablet, label + ': reported as ' + (expectTablet ? 'a tablet' : 'a phone'));
    assert.equal(seen.device.density, seen.dpr, label + ': the density is the device pixel ratio');
    assert.deepEqual(s.surface, seen.canvas, label + ': the core draws on the whole canvas');
    assert.ok(seen.css.right <= seen.vw + 0.5 && seen.css.bottom <= seen.controlsTop + 0.5, label + ': the canvas lies above the toolbar');
    assert.ok(s.frame && s.panel, label + ': a board frame and a ships panel ' + where);
    for (const [name, r] of [['board', s.frame], ['panel', s.panel]]) {
      assert.ok(r.w > 0 && r.h > 0, label + ': the ' + name + ' has a size ' + where);
      assert.ok(r.x >= 0 && r.y >= 0 && r.x + r.w <= s.surface.w + 0.5 && r.y + r.h <= s.surface.h + 0.5,
                label + ': the ' + name + ' lies inside the canvas ' + where);
    }
    const apart = s.frame.x + s.frame.w <= s.panel.x + 0.5 || s.panel.x + s.panel.w <= s.frame.x + 0.5 ||
                  s.frame.y + s.frame.h <= s.panel.y + 0.5 || s.panel.y + s.panel.h <= s.frame.y + 0.5;
    assert.ok(apart, label + ': the board and the panel do not overlap ' + where);
    // The corner cells are where a finger meets them: inside the canvas.
    const corners = await page.evaluate((n) => [[0, 0], [0, n - 1], [n - 1, 0], [n - 1, n - 1]].map(([r, c]) => window.navora.cellPoint(r, c)), s.rows);
    for (const p of corners) assert.ok(p.x > seen.css.left && p.x < seen.css.right && p.y > seen.css.top && p.y < seen.css.bottom, label + ': corner cell on the canvas ' + JSON.stringify(p));
    return s;
  };
  const viewports = [['phone-portrait', PORTRAIT, false], ['phone-landscape', PHONE_LANDSCAPE, false],
                     ['tablet-portrait', TABLET, true], ['tablet-landscape', TABLET_LANDSCAPE, true], ['wide', WIDE, true]];
  const draws = [];
  for (const [name, viewport, tablet] of viewports) {
    for (const [size, id, n] of boards) {
      // The device facts are asked once, at the start: each viewport is a fresh visit.
      await load(page, '?clock=manual&puzzle=' + encodeURIComponent(id), viewport);
      await frames(page, 2);
      const s = await check(name + ' ' + size, tablet);
      assert.equal(s.rows, n);
      if (viewport.isLandscape || viewport === WIDE) {
        assert.ok(s.panel.x >= s.frame.x + s.frame.w - 0.5 || s.panel.x + s.panel.w <= s.frame.x + 0.5, name + ' ' + size + ': landscape puts the panel beside the board');
      }
      draws.push(await page.evaluate(() => window.navora.drawCalls()));
      await page.screenshot({ path: path.join(shots, 'layout-' + name + '-' + size + '.png') });
    }
  }
  assert.ok(Math.max(...draws) <= 12, 'at most 12 draw calls a frame: ' + draws.join(' '));
  // A live rotation of a phone, both ways, with the 30 x 30 board and the 10 x 10 one.
  for (const [size, id] of [['30x30', made.id], ['10x10', 'fleet-10x10']]) {
    await load(page, '?clock=manual&puzzle=' + encodeURIComponent(id), PORTRAIT);
    await page.setViewport(PHONE_LANDSCAPE);
    await frames(page, 2);
    await check('rotated to landscape ' + size, false);
    await page.screenshot({ path: path.join(shots, 'layout-rotated-landscape-' + size + '.png') });
    await page.setViewport(PORTRAIT);
    await frames(page, 2);
    await check('rotated back to portrait ' + size, false);
  }
});

await test('conflict marks: on by default, and a setting of the page', async (page) => {
  const touch = new TouchScreen(page);
  await load(page);
  const stored = () => page.evaluate(() => new TextDecoder().decode(window.navora.fs().readFile('/data/UserDefault.xml')));
  await page.click('#settings');
  const box = 'input[data-key="Settings-ConflictMarks"]';
  assert.equal(await page.$eval(box, (b) => b.checked), true, 'ticked on a first visit');
  await page.click('#settings-dialog button[value="close"]');
  // Two ship parts touching at a corner: the conflict shows with its mark.
  for (const [r, c] of [[4, 3], [5, 4]]) { await tapCell(touch, page, r, c); await tapCell(touch, page, r, c); }
  // Until the parts' animations end: a part just laid is drawn grey for a moment.
  await frames(page, 60);
  const p = await cellPoint(page, 4, 3);
  const side = await page.evaluate(() => window.navora.cellPoint(0, 1).x - window.navora.cellPoint(0, 0).x);
  const clip = { x: p.x - side / 2, y: p.y - side / 2, width: side * 2, height: side * 2 };
  // The centre of a conflicting part: the mark's white over the part's red.
  await page.evaluate((p) => window.navora.onFrame(() => { window.centre = window.navora.readPixel(p.x, p.y); }), p);
  const centre = async () => { await frames(page); return page.evaluate(() => window.centre); };
  const white = (px) => px[0] > 200 && px[1] > 200 && px[2] > 200;
  const red = (px) => px[0] > 150 && px[1] < 80 && px[2] < 80;
  assert.ok(white(await centre()), 'the conflicting part carries a white mark: ' + await centre());
  const marked = await page.screenshot({ clip, path: path.join(shots, 'conflict-marks-on.png') });
  await page.click('#settings');
  await page.click(box);
  await page.click('#settings-dialog button[value="close"]');
  await frames(page, 60);
  assert.match(await stored(), /<Settings-ConflictMarks>false</, 'the core holds the setting');
  assert.ok(red(await centre()), 'without the marks the part is plain red: ' + await centre());
  const plain = await page.screenshot({ clip, path: path.join(shots, 'conflict-marks-off.png') });
  assert.ok(!plain.equals(marked), 'the conflicting parts look different without their marks');
  await page.evaluate(() => window.navora.saved());
  await page.reload();
  await page.waitForFunction(() => window.navora && window.navora.ready, { timeout: 30000 });
  await page.click('#settings');
  assert.equal(await page.$eval(box, (b) => b.checked), false, 'turned off, it stays off over a reload');
  assert.match(await stored(), /<Settings-ConflictMarks>false</);
});

await test('a lost WebGL context comes back with the board as it was', async (page) => {
  const touch = new TouchScreen(page);
  await load(page);
  await tapCell(touch, page, 4, 3);
  await frames(page, 2);
  const before = await state(page);
  const shot = path.join(shots, 'context-before.png');
  await page.screenshot({ path: shot });
  const lose = await page.evaluate(() => {
    const extension = document.getElementById('board').getContext('webgl').getExtension('WEBGL_lose_context');
    if (!extension) return false;
    window.loseContext = extension;
    extension.loseContext();
    return true;
  });
  assert.ok(lose, 'the browser can lose the context');
  await page.waitForFunction(() => document.getElementById('board').getContext('webgl').isContextLost());
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !document.getElementById('board').getContext('webgl').isContextLost());
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  await frames(page, 2);
  const after = await state(page);
  assert.equal(after.id, before.id);
  assert.deepEqual(after.cells, before.cells);
  assert.ok(await page.evaluate(() => window.navora.drawCalls()) > 0, 'the board is drawn again');
  const again = path.join(shots, 'context-restored.png');
  await page.screenshot({ path: again });
  assert.deepEqual(fs.readFileSync(again), fs.readFileSync(shot), 'the same picture as before the loss');
  fs.rmSync(shot);
});

await test('settings reach the core and are kept; Pencil marks toggles', async (page) => {
  const touch = new TouchScreen(page);
  await load(page);
  const pencil = () => page.evaluate(() => window.navora.pencilMarks());
  assert.equal(await pencil(), false);
  await tapButton(touch, page, 'Pencil marks');
  assert.equal(await pencil(), true);
  assert.equal(await page.$eval('#pencil', (b) => b.getAttribute('aria-pressed')), 'true');
  await tapButton(touch, page, 'Pencil marks');
  assert.equal(await pencil(), false);
  await tapButton(touch, page, 'Settings');
  await page.click('input[data-key="Settings-Autofill"]');
  await page.screenshot({ path: path.join(shots, 'settings.png') });
  await page.click('#settings-dialog button[value="close"]');
  await frames(page);
  // The core's own settings store in the data directory holds it.
  const stored = () => page.evaluate(() => new TextDecoder().decode(window.navora.fs().readFile('/data/UserDefault.xml')));
  assert.match(await stored(), /<Settings-Autofill>true</);
  await page.evaluate(() => window.navora.saved());
  await page.reload();
  await page.waitForFunction(() => window.navora && window.navora.ready, { timeout: 30000 });
  assert.match(await stored(), /<Settings-Autofill>true</, 'kept over a reload');
  await page.click('#settings');
  assert.equal(await page.$eval('input[data-key="Settings-Autofill"]', (b) => b.checked), true);
});

await test('the generator runs in a worker while frames go on and the board plays', async (page) => {
  const touch = new TouchScreen(page);
  // The worker's answer is held at the page's door until the test lets it in, so the tap
  // below lands while the page still waits for the puzzle, whatever the machine's speed.
  await page.evaluateOnNewDocument(() => {
    const RealWorker = window.Worker;
    window.Worker = class extends RealWorker {
      set onmessage(handler) {
        super.onmessage = (event) => {
          window.workerAnswered = window.navora.frames();
          window.letWorkerIn = () => handler(event);
        };
      }
    };
  });
  await load(page, '?puzzle=fleet-06x06');
  const before = await state(page);
  const framesBefore = await page.evaluate(() => window.navora.frames());
  await page.evaluate(() => { window.made = window.navora.newPuzzle(30, 30, 3, '11'); });
  assert.ok(await page.evaluate(() => !!window.navora.generating()), 'the page says it is generating');
  assert.equal((await buttonStates(page))['New puzzle'], false, 'New puzzle is disabled meanwhile');
  await page.waitForFunction(() => window.workerAnswered !== undefined, { timeout: 60000 });
  const framesWhileMaking = (await page.evaluate(() => window.workerAnswered)) - framesBefore;
  assert.ok(framesWhileMaking >= 3, 'frames went on while the worker made the puzzle: ' + framesWhileMaking);
  // Playing goes on: a tap on the open puzzle while the page waits for the next one.
  await touch.tap(await cellPoint(page, 0, 0));
  const playedMeanwhile = await page.evaluate(() => [window.navora.generating() !== false, window.navora.state().cells[0]]);
  assert.deepEqual(playedMeanwhile, [true, WATER], 'the tap was played while generating');
  await page.evaluate(() => window.letWorkerIn());
  const made = await page.evaluate(() => window.made);
  assert.ok(!made.error, 'a puzzle was made: ' + JSON.stringify(made));
  await page.waitForFunction((id) => window.navora.state().id !== id && window.navora.state().rows === 30, {}, before.id);
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  assert.ok(await page.evaluate(() => window.navora.drawCalls()) <= 12, 'at most 12 draw calls on a 30 x 30 board');
  await page.screenshot({ path: path.join(shots, 'generated-30x30.png') });
  // It is listed with the bundled puzzles.
  await page.click('#list');
  const listed = await page.evaluate(() => [...document.querySelectorAll('#puzzle-list button')].map((b) => b.textContent));
  assert.ok(listed.some((t) => t.startsWith('fleet-06x06') && / · started, \d+ open$/.test(t)), 'the played bundled puzzle shows its progress: ' + listed);
  // Each line shows the core's summary: title, size, level and difficulty score.
  assert.ok(listed.some((t) => t.startsWith('fleet-06x06 — Harbour 6x6 · 6 × 6 · level 2 · score 6 · ')), 'the score is listed: ' + listed);
  assert.ok(listed.some((t) => t.startsWith('fleet-10x10 — Open sea 10x10 · 10 × 10 · level 4 · no grade · ')), 'a puzzle beyond the solver lists no grade: ' + listed);
  assert.ok(listed.length >= 4, 'bundled and generated puzzles: ' + listed);
  await page.screenshot({ path: path.join(shots, 'puzzle-list.png') });
});

await test('a trial hint shown a part at a time: Back and Next, B and N, the marks of each part', async (page) => {
  const touch = new TouchScreen(page);
  await load(page, '?clock=manual&puzzle=fleet-06x06');
  const made = await page.evaluate(() => window.navora.newPuzzle(10, 10, 4, '3'));
  assert.ok(!made.error, 'a puzzle was made: ' + JSON.stringify(made));
  await page.waitForFunction(() => window.navora.state().rows === 10, { timeout: 60000 });
  await frames(page, 2);
  // Play the hints' cells by taps (one for water, two for a ship part) until a hint needs an
  // assumption: a level-4 puzzle needs one on the way.
  let hint = null;
  for (let k = 0; k < 200 && !(hint && hint.assumption); k++) {
    await tapButton(touch, page, 'Hint');
    hint = await page.evaluate(() => window.navora.hint());
    assert.ok(hint && hint.kind === 'deduction', 'only right cells were played: ' + JSON.stringify(hint));
    if (hint.assumption) break;
    for (const c of hint.changes) {
      for (let t = 0; t < c.value; t++) await tapCell(touch, page, c.row, c.col);
      assert.equal(await cell(page, c.row, c.col), c.value);
    }
  }
  assert.ok(hint && hint.assumption, 'a hint that follows an assumption');
  const chain = hint.chain || [];
  const board = (await state(page)).cells;
  const shown = () => page.evaluate(() => {
    const marks = document.getElementById('marks');
    const stroke = (colour) => [...marks.querySelectorAll('rect')].filter((r) => r.getAttribute('stroke') === colour);
    return {
      part: window.navora.hintPart(),
      status: document.getElementById('status').textContent,
      label: document.getElementById('hint-step').textContent,
      visible: !document.getElementById('hint-steps').hidden,
      back: !document.getElementById('hint-back').disabled,
      next: !document.getElementById('hint-next').disabled,
      supposed: stroke('#9040d0').length,
      decided: stroke('#f08020').length,
      reasons: stroke('#3070e0').length,
      broken: stroke('#e02020').length,
      grey: [...marks.querySelectorAll('[fill="#8a8a8a"], [stroke="#8a8a8a"]')].length,
      corner: window.navora.cellPoint(0, 0),
    };
  });
  const parts = chain.length + 3;
  // The assumption first: its cell framed and the value supposed drawn there.
  let now = await shown();
  assert.deepEqual([now.visible, now.label, now.status, now.back, now.next], [true, 'Assumption', hint.assumption.text, false, true]);
  assert.deepEqual([now.part.index, now.part.count], [0, parts]);
  assert.equal(now.supposed, 1, 'the supposed cell is framed');
  const corner = now.corner;
  await page.screenshot({ path: path.join(shots, 'hint-chain-1-suppose.png') });
  // Each step: its words, the cells it decides and those it rests on; the steps before it in grey.
  for (let k = 0; k < chain.length; k++) {
    if (k % 2 === 0) await tapButton(touch, page, 'Next');
    else { await page.keyboard.press('n'); await frames(page); }
    now = await shown();
    assert.deepEqual([now.label, now.status], ['Step ' + (k + 1) + ' of ' + (chain.length + 1), chain[k].text]);
    assert.equal(now.decided, chain[k].changes.length, 'the cells step ' + (k + 1) + ' decides');
    assert.equal(now.reasons, chain[k].reasonCells.length + chain[k].reasonLines.length, 'what step ' + (k + 1) + ' rests on');
    const before = chain.slice(0, k).reduce((n, step) => n + step.changes.length, 0);
    assert.equal(now.grey, before, 'the cells the steps before it decided, in grey');
    assert.deepEqual(now.corner, corner, 'the board stays still while the parts are walked');
    if (k === 0) await page.screenshot({ path: path.join(shots, 'hint-chain-2-step.png') });
  }
  // The broken rule, in red, with every supposed cell in grey.
  await page.keyboard.press('n');
  await frames(page);
  now = await shown();
  assert.deepEqual([now.label, now.status], ['Step ' + (chain.length + 1) + ' of ' + (chain.length + 1), hint.brokenRule.text]);
  assert.equal(now.broken, hint.brokenRule.reasonCells.length + hint.brokenRule.reasonLines.length);
  assert.deepEqual(now.corner, corner, 'the board stays still while the parts are walked');
  assert.equal(now.grey, chain.reduce((n, step) => n + step.changes.length, 0));
  await page.screenshot({ path: path.join(shots, 'hint-chain-3-broken-rule.png') });
  // And so the cell's value; Next stops there, B goes back.
  await tapButton(touch, page, 'Next');
  now = await shown();
  assert.deepEqual([now.label, now.status, now.next, now.back], ['Conclusion', hint.conclusion.text, false, true]);
  assert.deepEqual([now.decided, now.supposed, now.grey], [1, 0, 0]);
  await page.keyboard.press('b');
  await frames(page);
  assert.equal((await shown()).label, 'Step ' + (chain.length + 1) + ' of ' + (chain.length + 1));
  // The parts are the hint's words, in order; walking them wrote nothing to the board.
  const words = [hint.assumption.text, ...chain.map((s) => s.text), hint.brokenRule.text, hint.conclusion.text];
  let at = 0;
  for (const w of words) { at = hint.text.indexOf(w, at); assert.ok(at >= 0, 'the words hold the part: ' + w); }
  assert.deepEqual((await state(page)).cells, board, 'stepping through a hint writes nothing');
  // Playing the cell the hint decides ends it.
  const c = hint.conclusion.cell;
  for (let t = 0; t < hint.conclusion.value; t++) await tapCell(touch, page, c.row, c.col);
  now = await shown();
  assert.deepEqual([now.visible, now.part], [false, null]);
  // The value refuted, played: the hint for the wrong cell walks what it leads to, the cells
  // its reason decides first drawn grey from the start.
  for (let t = 0; t < hint.conclusion.value; t++) await tapButton(touch, page, 'Undo');
  assert.equal(await cell(page, c.row, c.col), EMPTY);
  for (let t = 0; t < hint.assumption.value; t++) await tapCell(touch, page, c.row, c.col);
  assert.equal(await cell(page, c.row, c.col), hint.assumption.value);
  await tapButton(touch, page, 'Hint');
  const wrong = await page.evaluate(() => window.navora.hint());
  assert.equal(wrong.kind, 'wrong-cell');
  assert.deepEqual(wrong.cell, hint.assumption.cell);
  if (wrong.assumption) {
    now = await shown();
    assert.deepEqual([now.label, now.status], ['Assumption', wrong.assumption.text]);
    assert.equal(now.grey, (wrong.decidedFirst || []).length, 'the cells decided first, in grey');
    await page.screenshot({ path: path.join(shots, 'hint-chain-4-wrong-cell.png') });
  }
});

await test('New puzzle from its dialog: the size, level and seed asked for', async (page) => {
  const touch = new TouchScreen(page);
  await load(page, '?puzzle=fleet-06x06');
  await tapButton(touch, page, 'New puzzle');
  const set = async (selector, value) => page.$eval(selector, (e, v) => { e.value = v; }, value);
  await set('#new-rows', '8');
  await set('#new-cols', '12');
  await set('#new-level', '1');
  await set('#new-seed', '42');
  await page.screenshot({ path: path.join(shots, 'new-puzzle-dialog.png') });
  await page.click('#new-make');
  await page.waitForFunction(() => window.navora.state().rows === 8 && window.navora.state().cols === 12, { timeout: 60000 });
  const made = await state(page);
  assert.match(made.name, /level|easy|seed 42/i, 'named by its level and seed: ' + made.name);
  // It is kept in the data directory and listed with the others.
  await page.click('#list');
  const listed = await page.evaluate(() => [...document.querySelectorAll('#puzzle-list button')].map((b) => b.textContent));
  assert.ok(listed.some((t) => t.includes(made.name)), 'the made puzzle is listed: ' + listed);
});

await test('with storage refused the page plays without saving and says so once', async (page) => {
  const touch = new TouchScreen(page);
  await page.evaluateOnNewDocument(() => {
    // As a private window that refuses IndexedDB.
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); } });
  });
  await load(page);
  await tapCell(touch, page, 4, 3);
  assert.equal(await cell(page, 4, 3), WATER);
  await page.evaluate(() => window.navora.saved());
  await tapCell(touch, page, 4, 3);
  await page.evaluate(() => window.navora.saved());
  const said = await page.evaluate(() => window.navora.messages().filter((m) => m.includes('nothing will be saved')));
  assert.equal(said.length, 1, 'one message: ' + said);
  assert.equal(await page.evaluate(() => window.navora.storagePersistent()), false);
  await page.screenshot({ path: path.join(shots, 'storage-refused.png') });
});

await test('a damaged stored record and a damaged save are kept aside, nothing else lost', async (page) => {
  const touch = new TouchScreen(page);
  await load(page, '?clock=manual');
  // First another puzzle, played: it must come through untouched.
  await page.evaluate(() => window.navora.open('fleet-08x08'));
  await frames(page, 2);
  const other = await state(page);
  const free = other.cells.indexOf(EMPTY);
  await tapCell(touch, page, Math.floor(free / other.cols), free % other.cols);
  await page.evaluate(() => window.navora.open('fleet-10x10'));
  await frames(page, 2);
  await tapCell(touch, page, 4, 3);
  await page.evaluate(() => window.navora.saved());
  const id = (await state(page)).id;
  // The game left (it writes what it holds as it goes), then, from another page of the same
  // origin, one record that is no file at all, and the puzzle's save replaced by bytes that
  // are no XML.
  await page.goto(server.url + '/other.html');
  await page.evaluate((id) => new Promise((resolve, reject) => {
    const request = indexedDB.open('/data');
    request.onsuccess = () => {
      const store = request.result.transaction(['FILE_DATA'], 'readwrite').objectStore('FILE_DATA');
      const dir = '/data/navora/puzzles/' + id.slice(0, -2) + '/' + id + '/';
      store.put({ timestamp: new Date(), mode: 33188, contents: null }, dir + 'notes.xml');
      const read = store.get(dir + 'save.xml');
      read.onsuccess = () => {
        const entry = read.result;
        entry.contents = new TextEncoder().encode('<save><unclosed');
        store.put(entry, dir + 'save.xml').onsuccess = () => resolve();
      };
      read.onerror = reject;
    };
    request.onerror = reject;
  }), id);
  await page.goto(server.url + '/index.html?clock=manual');
  await page.waitForFunction(() => window.navora && window.navora.ready, { timeout: 30000 });
  let messages = await page.evaluate(() => window.navora.messages());
  assert.ok(messages.some((m) => m.includes('damaged stored file was set aside') && m.includes('notes.xml')), 'the record is named: ' + messages);
  assert.ok(messages.some((m) => m.includes('kept aside as') && m.includes('save.xml')), 'the save is kept aside: ' + messages);
  const reopened = await state(page);
  assert.equal(reopened.id, id, 'the same puzzle opens');
  assert.equal(reopened.rows, 10);
  assert.equal(await cell(page, 4, 3), EMPTY, 'without its save the puzzle opens unplayed');
  const kept = await page.evaluate((id) => {
    const dir = '/data/navora/puzzles/' + id.slice(0, -2) + '/' + id + '/';
    const FS = window.navora.fs();
    return FS.readdir(dir);
  }, id);
  assert.ok(kept.includes('caf.xml'), 'the puzzle document is kept: ' + kept);
  assert.ok(kept.some((n) => n.startsWith('save.xml') && n !== 'save.xml'), 'the damaged save is kept beside: ' + kept);
  // Nothing else is lost: the other puzzle still has its move and its history.
  await page.evaluate(() => window.navora.open('fleet-08x08'));
  await frames(page, 2);
  const otherAgain = await state(page);
  assert.equal(otherAgain.id, other.id);
  assert.equal(otherAgain.cells[free], WATER);
  assert.equal(otherAgain.hasUndo, true);
  await page.screenshot({ path: path.join(shots, 'damaged-record.png') });
});

await test('a hostile document opened from the page is refused with a message', async (page) => {
  await load(page);
  const before = await state(page);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'navora-web-'));
  const hostile = path.join(dir, 'hostile.xml');
  fs.writeFileSync(hostile, '<?xml version="1.0"?><caf><header><code family="NAV" variant="../../x"/>' +
    '<serialNumber>../../../evil</serialNumber></header><puzzle rows="99999999" cols="-4"/></caf>');
  await page.click('#list');
  const input = await page.$('#open-file');
  await input.uploadFile(hostile);
  await page.waitForFunction(() => window.navora.messages().some((m) => m.startsWith('This document cannot be opened')));
  const after = await state(page);
  assert.equal(after.id, before.id, 'the open puzzle stays');
  assert.deepEqual(after.cells, before.cells);
  fs.rmSync(dir, { recursive: true, force: true });
});

await browser.close();
server.close();
if (failures) {
  console.log(failures + ' web test(s) failed; screenshots in ' + shots);
  process.exit(1);
}
console.log('all web tests passed; screenshots in ' + shots);
