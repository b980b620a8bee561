// Measures the web host's goals in one run (figures, not pass or fail):
//   - the site's size, each file gzipped (level 9) as a static server would send it;
//   - page load to the first frame of the board, against a blank WebGL page loaded the same
//     way in the same browser (fresh context each load: no cache, no stored data), medians;
//   - a tap: the frames from the touch to the frame that shows it, and the time to that frame;
//   - the draw calls of a frame over the states a player meets (start, ships, check, hint,
//     solved, a generated 14 x 14, landscape).
//   node measure.mjs SITE_DIR [LOADS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve, launch, PORTRAIT, LANDSCAPE, TouchScreen } from './browser.mjs';

const site = path.resolve(process.argv[2] || 'build/web');
const loads = Number(process.argv[3] || 7);

// A page that does the least a WebGL page does before its first frame: make a context,
// compile a shader pair, draw one triangle, and note the time at the end of that frame.
const BLANK = `<!doctype html><html><body style="margin:0"><canvas id="c" style="width:100vw;height:100vh"></canvas><script>
const c = document.getElementById('c'); c.width = innerWidth * devicePixelRatio; c.height = innerHeight * devicePixelRatio;
const gl = c.getContext('webgl');
const sh = (t, s) => { const x = gl.createShader(t); gl.shaderSource(x, s); gl.compileShader(x); return x; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, 'attribute vec2 a; void main(){ gl_Position = vec4(a, 0.0, 1.0); }'));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, 'precision mediump float; void main(){ gl_FragColor = vec4(0.7, 0.85, 0.95, 1.0); }'));
gl.linkProgram(p); gl.useProgram(p);
const b = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, b);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, 0, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
requestAnimationFrame(() => { gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLES, 0, 3); gl.finish();
  window.firstFrameMs = performance.now(); });
</script></body></html>`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// --- size ------------------------------------------------------------------------------------
let total = 0, gzipped = 0;
const rows = [];
for (const name of fs.readdirSync(site).sort()) {
  const bytes = fs.readFileSync(path.join(site, name));
  const packed = zlib.gzipSync(bytes, { level: 9 }).length;
  total += bytes.length;
  gzipped += packed;
  rows.push(`  ${name.padEnd(20)} ${String(bytes.length).padStart(9)} B  ${String(packed).padStart(9)} B gzipped`);
}
console.log('site (' + site + '):');
console.log(rows.join('\n'));
console.log(`  total                ${String(total).padStart(9)} B  ${String(gzipped).padStart(9)} B gzipped = ${(gzipped / 1048576).toFixed(2)} MiB (goal <= 2.5 MB, aim < 1.5 MB)`);

const server = await serve(site, { '/blank-webgl.html': BLANK });
const browser = await launch();

async function loadOnce(url, readyExpression) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(PORTRAIT);
  await page.goto(url);
  await page.waitForFunction(readyExpression, { timeout: 30000 });
  const ms = await page.evaluate('(' + readyExpression + ') && (window.firstFrameMs !== undefined ? window.firstFrameMs : window.navora.firstFrameMs())');
  await context.close();
  return ms;
}

// --- load ------------------------------------------------------------------------------------
const blank = [], game = [];
for (let i = 0; i < loads; i++) {
  blank.push(await loadOnce(server.url + '/blank-webgl.html', 'window.firstFrameMs !== undefined'));
  game.push(await loadOnce(server.url + '/index.html?puzzle=fleet-10x10', '!!(window.navora && window.navora.ready)'));
}
const blankMs = median(blank), gameMs = median(game);
console.log(`load to first frame, median of ${loads} fresh loads (ms since navigation start):`);
console.log(`  blank WebGL page ${blankMs.toFixed(0)} ms [${blank.map((v) => v.toFixed(0)).join(' ')}]`);
console.log(`  game, board drawn ${gameMs.toFixed(0)} ms [${game.map((v) => v.toFixed(0)).join(' ')}]`);
console.log(`  ratio ${(gameMs / blankMs).toFixed(2)} (goal: <= 1500 ms and <= 3x the blank page)`);

// --- a tap, and the draw calls over the states a player meets --------------------------------
const context = await browser.createBrowserContext();
const page = await context.newPage();
await page.setViewport(PORTRAIT);
await page.goto(server.url + '/index.html?puzzle=fleet-10x10');
await page.waitForFunction(() => window.navora && window.navora.ready);
const touch = new TouchScreen(page);
await page.evaluate(() => {
  window.frameLog = [];
  window.navora.onFrame((n) => window.frameLog.push([n, performance.now(), JSON.stringify(window.navora.state().cells)]));
  window.addEventListener('pointerup', () => { window.tapAt = [window.navora.frames(), performance.now(), JSON.stringify(window.navora.state().cells)]; });
});
const tapFrames = [], tapMs = [];
const cells = [[0, 0], [2, 2], [3, 6], [6, 1], [6, 7], [7, 3], [8, 0], [2, 8]];
for (const [r, c] of cells) {
  const p = await page.evaluate((r, c) => window.navora.cellPoint(r, c), r, c);
  await page.evaluate(() => { window.frameLog.length = 0; });
  await touch.tap(p);
  await page.waitForFunction(() => window.frameLog.length > 0 && window.tapAt && window.frameLog.at(-1)[0] > window.tapAt[0]);
  const [at, shown] = await page.evaluate(() => [window.tapAt, window.frameLog.find((f) => f[0] > window.tapAt[0])]);
  tapFrames.push(shown[0] - at[0]);
  tapMs.push(shown[1] - at[1]);
  if (shown[2] !== at[2]) throw new Error('the frame after the tap holds another board than the tap made');
}
console.log(`a tap: shown in the frame ${[...new Set(tapFrames)].join(',')} after the touch, ${median(tapMs).toFixed(1)} ms later (median of ${cells.length})`);

const draws = {};
const note = async (name) => {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  draws[name] = await page.evaluate(() => window.navora.drawCalls());
};
await note('played');
await page.click('#check');
await note('check');
await page.click('#hint');
await note('hint');
await page.click('#pencil');
await note('pencil marks');
await page.evaluate(() => { document.getElementById('solve').click(); document.getElementById('confirm-yes').click(); });
await note('solved');
await page.evaluate(() => window.navora.newPuzzle(14, 14, 2, '5'));
await note('generated 14x14');
await page.setViewport(LANDSCAPE);
await note('landscape');
console.log('draw calls per frame: ' + Object.entries(draws).map(([k, v]) => `${k} ${v}`).join(', ') +
  ` (max ${Math.max(...Object.values(draws))}; goal <= 12)`);

await context.close();
await browser.close();
server.close();
