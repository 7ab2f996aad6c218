// The browser test: serves build-web/ on loopback, drives Debian's headless Chromium over
// its DevTools socket, plays stage 1 with the autoplay bot, reloads to check the stored stage
// advanced, then stops the server and loads once more to check the service worker serves
// the game. Prints the figures as one JSON line; exits non-zero on the first failed check.
//   node [--experimental-websocket] scripts/web/test.mjs [--shots DIR]
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import net from 'node:net';
import { MiniWebSocket } from './MiniWebSocket.mjs';

// Node 20 has WebSocket behind a flag and 22 by default; Debian's Node 18 has none.
const SocketClass = globalThis.WebSocket || MiniWebSocket;

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const page = path.join(root, 'build-web');
const shotsAt = process.argv.includes('--shots') ? process.argv[process.argv.indexOf('--shots') + 1] : '';
const children = [];
const figures = {};
let current = null;  // the page, once there is one

function fail(message) {
  console.error('web test: ' + message);
  for (const c of children) try { c.kill('SIGKILL'); } catch (e) {}
  process.exit(1);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

async function waitFor(what, seconds, probe) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const v = await probe();
    if (v) return v;
    if (Date.now() > end) {
      // The game's last log lines say why it did not get there.
      const tail = current ? await current.eval('window.blockhole ? blockhole.lines.slice(-15).join("\\n") : ""').catch(() => '') : '';
      fail('timed out waiting for ' + what + (tail ? '; the game\'s log ends:\n' + tail : ''));
    }
    await sleep(250);
  }
}

function startServer(port) {
  const server = spawn('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1',
                                   '--directory', page], { stdio: 'ignore' });
  children.push(server);
  return server;
}

async function serverUp(port) {
  try { return (await fetch(`http://127.0.0.1:${port}/index.html`)).ok; } catch (e) { return false; }
}

// A minimal DevTools client: one page target, calls answered by id.
class Page {
  constructor(url) {
    this.ws = new SocketClass(url);
    this.next = 1;
    this.waiting = new Map();
    this.ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        if (msg.error) reject(new Error(msg.error.message)); else resolve(msg.result);
      }
    };
  }
  open() { return new Promise((r, j) => { this.ws.onopen = r; this.ws.onerror = j; }); }
  call(method, params = {}) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  async eval(expression) {
    const r = await this.call('Runtime.evaluate', { expression, returnByValue: true });
    return r.result ? r.result.value : undefined;
  }
  async shot(name) {
    if (!shotsAt) return;
    const r = await this.call('Page.captureScreenshot', { format: 'png' });
    fs.mkdirSync(shotsAt, { recursive: true });
    fs.writeFileSync(path.join(shotsAt, name), Buffer.from(r.data, 'base64'));
  }
  async load(url) {
    await this.call('Page.navigate', { url });
    await sleep(300);  // the old document's state must not answer for the new one
  }
}

const stored = (p) => p.eval(`(() => { for (const l of blockhole.lines) {
    const m = /stored stage (\\d+)/.exec(l); if (m) return Number(m[1]); } return 0; })()`);

for (const f of ['index.html', 'blockhole.js', 'blockhole.wasm', 'blockhole.data', 'sw.js']) {
  if (!fs.existsSync(path.join(page, f))) fail(`no ${f} in build-web/ (run scripts/web/build.sh)`);
}
figures.wasm_bytes = fs.statSync(path.join(page, 'blockhole.wasm')).size;
figures.data_bytes = fs.statSync(path.join(page, 'blockhole.data')).size;
figures.js_bytes = fs.statSync(path.join(page, 'blockhole.js')).size;

const port = await freePort();
let server = startServer(port);
await waitFor('the page server', 20, () => serverUp(port));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'blockhole-chromium-'));
const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
               '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--window-size=390,844',
               '--remote-debugging-port=0', 'about:blank'];
if (process.getuid && process.getuid() === 0) flags.unshift('--no-sandbox');
const chromium = spawn('chromium', flags, { stdio: ['ignore', 'ignore', 'pipe'] });
children.push(chromium);
let chromiumLog = '';
chromium.stderr.on('data', (d) => { chromiumLog += d; });
const portFile = path.join(profile, 'DevToolsActivePort');
await waitFor('Chromium', 30, () => fs.existsSync(portFile) && fs.readFileSync(portFile, 'utf8').includes('\n'));
const devPort = fs.readFileSync(portFile, 'utf8').split('\n')[0];
const targets = await (await fetch(`http://127.0.0.1:${devPort}/json/list`)).json();
const target = targets.find((t) => t.type === 'page');
if (!target) fail('Chromium opened no page');
const p = new Page(target.webSocketDebuggerUrl);
await p.open();
current = p;
await p.call('Page.enable');
await p.call('Runtime.enable');
// A portrait phone: 390 x 844 CSS pixels, touch as the pointer.
await p.call('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 1, mobile: true });
await p.call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

// 1. First visit: the bot plays stage 1.
const base = `http://127.0.0.1:${port}/`;
await p.load(base + '?autoplay=1&stage=1&seed=1');
const firstFrame = await waitFor('the first frame', 120, () => p.eval('window.blockhole && blockhole.firstFrame'));
// From the navigation to the game's first frame, with nothing cached.
figures.first_load_ms = Math.round(firstFrame);
await waitFor('stage play', 60, () => p.eval('(Module.gameFrames || 0) > 60'));
const f0 = await p.eval('Module.gameFrames'), t0 = Date.now();
await sleep(5000);
const f1 = await p.eval('Module.gameFrames'), t1 = Date.now();
figures.stage_fps = Math.round(((f1 - f0) / ((t1 - t0) / 1000)) * 10) / 10;
await p.shot('stage-play.png');
const line = await waitFor('the bot\'s result line', 600,
                           () => p.eval(`document.getElementById('result').textContent`));
let result;
try { result = JSON.parse(line); } catch (e) { fail('the result line is not JSON: ' + line); }
figures.result = result;
if (result.stage !== 1) fail('the bot played stage ' + result.stage + ', not 1: ' + line);
// The save is copied to IndexedDB after the write that ends the stage.
await waitFor('the save to reach IndexedDB', 30, () => p.eval('(Module.dataSyncs || 0) > 0'));
await sleep(500);

// 2. A reload reads the stage the run stored.
await p.load(base);
await waitFor('the game to start again', 60, () => p.eval('window.blockhole && blockhole.firstFrame'));
await p.shot('startup.png');
const after = await waitFor('the stored stage', 30, () => stored(p));
figures.stored_stage_after_run = after;
const won = result.result === 'clear';
if (won && after !== 2) fail(`stage 1 was won but the stored stage is ${after}, not 2`);
if (!won && after !== 1) fail(`stage 1 was not won (${result.result}) but the stored stage is ${after}`);
await sleep(6000);
await p.shot('main-menu.png');

// A finger swipe on the menu starts the stage: touch is the pointer.
const startedLevel = () => p.eval(`blockhole.lines.some((l) => /game started, level ${after}$/.test(l))`);
if (await startedLevel()) fail('stage ' + after + ' started before any touch');
const touch = (type, x, y) => p.call('Input.dispatchTouchEvent',
    { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1 }] });
await touch('touchStart', 195, 640);
for (let i = 1; i <= 10; ++i) { await touch('touchMove', 195 + i * 8, 640 - i * 12); await sleep(16); }
await touch('touchEnd', 0, 0);
await waitFor('the swipe to start the stage', 20, startedLevel);
figures.touch_starts_stage = true;

// 3. No network: the service worker serves the page, the wasm and the data.
const controlled = await p.eval('!!(navigator.serviceWorker && navigator.serviceWorker.controller)');
if (!controlled) fail('the page has no service worker in control after two visits');
server.kill('SIGTERM');
await waitFor('the server to stop', 10, async () => !(await serverUp(port)));
await p.load(base);
await waitFor('the game to start with no network', 60, () => p.eval('window.blockhole && blockhole.started'));
const offlineStage = await waitFor('the stored stage offline', 30, () => stored(p));
if (offlineStage !== after) fail(`offline, the stored stage reads ${offlineStage}, not ${after}`);
figures.offline_start = true;
// A phone set to Japanese: the game takes the browser's language (and draws it with the
// packed CJK faces), still offline.
const ua = (await p.call('Browser.getVersion')).userAgent;
await p.call('Emulation.setUserAgentOverride', { userAgent: ua, acceptLanguage: 'ja-JP,ja' });
await p.call('Emulation.setLocaleOverride', { locale: 'ja-JP' });
await p.load(base);
await waitFor('the Japanese page to start', 60, () => p.eval('window.blockhole && blockhole.firstFrame'));
const language = await waitFor('the system language line', 30, () => p.eval(`(() => {
    for (const l of blockhole.lines) { const m = /system language (\\S+)/.exec(l); if (m) return m[1]; }
    return ''; })()`));
figures.language_from_browser = language;
if (!language.startsWith('ja')) fail(`the browser says ja-JP but the game took '${language}'`);
await sleep(6000);
await p.shot('main-menu-ja.png');

console.log(JSON.stringify(figures));
const closed = new Promise((r) => chromium.once('exit', r));
for (const c of children) try { c.kill('SIGTERM'); } catch (e) {}
await closed;
// Chromium's helper processes may still write into the profile for a moment after the browser
// itself has gone; its removal is tidying up, never a failed check.
for (let attempt = 0; ; ++attempt) {
  try {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    break;
  } catch (e) {
    if (attempt >= 5) {
      console.error(`web test: could not remove the browser profile ${profile}: ${e.message}`);
      break;
    }
    await sleep(1000);
  }
}
process.exit(0);
