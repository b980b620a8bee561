// What the web tests and the measurements share: a static server for the site (the page needs
// nothing beyond its own origin), Debian's Chromium started headless through puppeteer-core,
// and touches sent over the DevTools protocol as a phone's touch screen sends them.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
};

// Serves `root` on 127.0.0.1 at a free port; resolves to {url, close}.
export function serve(root, extraPages = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    if (extraPages[name]) {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(extraPages[name]);
      return;
    }
    const file = path.join(root, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(path.resolve(root)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: 'http://127.0.0.1:' + server.address().port, close: () => server.close() });
    });
  });
}

// CI has no display and no GPU: WebGL through SwiftShader.
export function launch() {
  return puppeteer.launch({
    executablePath: process.env.NAVORA_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
           '--disable-gpu-sandbox', '--disable-dev-shm-usage'],
  });
}

export const PORTRAIT = { width: 360, height: 640, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const LANDSCAPE = { width: 800, height: 420, deviceScaleFactor: 1.5, hasTouch: true, isMobile: true, isLandscape: true };

export const PHONE_LANDSCAPE = { width: 640, height: 360, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };
export const TABLET = { width: 800, height: 1280, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
export const TABLET_LANDSCAPE = { width: 1280, height: 800, deviceScaleFactor: 2, hasTouch: true, isMobile: true, isLandscape: true };
// A desktop browser's window: a mouse and a keyboard, no touch screen.
export const DESKTOP = { width: 1280, height: 800, deviceScaleFactor: 1 };
export const WIDE = { width: 1920, height: 1080, deviceScaleFactor: 1 };

// A mouse: its buttons pressed, moved and let go at points of the page (CSS pixels), each
// sent as the browser's own input event over the DevTools protocol.
export class Mouse {
  constructor(page) { this.page = page; this.client = null; this.held = 'none'; }

  async send(type, p, button) {
    if (!this.client) this.client = await this.page.createCDPSession();
    const buttons = { none: 0, left: 1, right: 2 }[this.held];
    await this.client.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button, buttons, clickCount: type === 'mouseMoved' ? 0 : 1 });
  }

  async down(p, button = 'left') { this.held = button; await this.send('mousePressed', p, button); }
  async move(p) { await this.send('mouseMoved', p, this.held); }
  async up(p) { const button = this.held; this.held = 'none'; await this.send('mouseReleased', p, button); }
  async click(p, button = 'left') { await this.move(p); await this.down(p, button); await this.up(p); }
}

// A touch screen: fingers down, moved and up at points of the page (CSS pixels).
export class TouchScreen {
  constructor(page) { this.page = page; this.client = null; }

  async session() {
    if (!this.client) this.client = await this.page.createCDPSession();
    return this.client;
  }

  async send(type, points) {
    const client = await this.session();
    await client.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 1, radiusY: 1, force: 1 })),
    });
  }

  async down(p) { await this.send('touchStart', [p]); }
  async move(p) { await this.send('touchMove', [p]); }
  async up() { await this.send('touchEnd', []); }

  async tap(p) { await this.down(p); await this.up(); }

  // A finger from `from` to `to` in small steps; with `holdSeconds` it first rests that long
  // (on the page's manual clock) so the press becomes a long press.
  async drag(from, to, holdSeconds = 0) {
    await this.down(from);
    if (holdSeconds) await this.page.evaluate((s) => window.navora.advance(s), holdSeconds);
    const steps = 12;
    for (let i = 1; i <= steps; i++) {
      await this.move({ x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
      await this.page.evaluate(() => window.navora.advance(1 / 40));
    }
    await this.up();
  }
}
