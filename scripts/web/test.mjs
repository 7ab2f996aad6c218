// The browser test: serves build-web/site/ on loopback with the players' server, drives
// Debian's headless Chromium over its DevTools socket as a phone (390x844 CSS pixels at 3x,
// touch, a mobile user agent), plays stage 1 with the autoplay bot (the bytes a first visit
// transfers), reloads to check the stored stage advanced, starts a stage with a swipe, stops
// the server and loads once more to check the service worker serves the game, takes the
// browser's language, measures the frame rate over a long stage at 3x and at 360x800 at 2x,
// and audits the page with Lighthouse (mobile). Prints the figures as one JSON line; exits
// non-zero on the first failed check.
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
const page = path.join(root, 'build-web', 'site');
const lighthouse = process.env.BH_WEB_LIGHTHOUSE || '';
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
// However the test ends (a failed check, an error in the test itself), nothing it started
// is left running.
process.on('exit', () => { for (const c of children) try { c.kill('SIGKILL'); } catch (e) {} });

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

// The players' server (scripts/web/serve.py) on a port of its choosing; it logs every
// response, which the transfer figure sums.
function startServer(log) {
  const server = spawn('/usr/bin/python3', [path.join(root, 'scripts/web/serve.py'), '--port', '0',
                                            '--root', site, '--log', log, '--quiet'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  children.push(server);
  return new Promise((resolve) => {
    let out = '';
    server.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ server, port: Number(m[1]) });
    });
    server.once('exit', (code) => fail('the page server stopped (exit ' + code + ')'));
  });
}

function stopServer(server) {
  server.removeAllListeners('exit');
  server.kill('SIGTERM');
}

async function serverUp(port) {
  try { return (await fetch(`http://127.0.0.1:${port}/index.html`)).ok; } catch (e) { return false; }
}

const served = (log) => fs.existsSync(log)
    ? fs.readFileSync(log, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l)) : [];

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

// The frame rate of the game's own frames over `seconds` of bot play. Once the bot's result
// is in, the game stops and its frame count with it: a window that ran past the stage's end
// would count the stopped time as slow frames, so that is a failure of the test, not a figure.
async function measureFps(p, seconds) {
  const f0 = await p.eval('Module.gameFrames'), t0 = Date.now();
  await sleep(seconds * 1000);
  const f1 = await p.eval('Module.gameFrames'), t1 = Date.now();
  const ended = await p.eval(`document.getElementById('result').textContent`);
  if (ended) fail(`the stage ended within the ${seconds} s the frame rate is measured over: ${ended}`);
  return Math.round(((f1 - f0) / ((t1 - t0) / 1000)) * 10) / 10;
}
// A stage the bot plays for about 30 s: room to settle the drawing quality, then 12 s measured.
const kFpsStage = 75;
// The bot plays the long stage at the current metrics; the quality settles, then the frame
// rate is measured.
async function playAndMeasureFps(p, what) {
  await p.load(base + `?autoplay=1&stage=${kFpsStage}&seed=1`);
  await waitFor(`stage play at ${what}`, 60, () => p.eval('(Module.gameFrames || 0) > 60'));
  await sleep(4000);
  return measureFps(p, 12);
}
// The drawing buffer's density the game settled on, from its log.
const density = (p) => p.eval(`(() => { let d = 0; for (const l of blockhole.lines) {
    const m = /drawing at ([\\d.]+)x/.exec(l); if (m) d = Number(m[1]); } return d; })()`);

// The drawing quality's changes, from its log: "2x of 3x (780x1688 pixels): world 1.45x, ...".
const qualitySteps = (p) => p.eval(`blockhole.lines.filter((l) => /drawing at /.test(l))
    .map((l) => l.replace(/^.*drawing at /, ''))`);

const stored = (p) => p.eval(`(() => { for (const l of blockhole.lines) {
    const m = /stored stage (\\d+)/.exec(l); if (m) return Number(m[1]); } return 0; })()`);

if (!fs.existsSync(path.join(page, 'index.html'))) fail('no build-web/site/ (run scripts/web/build.sh)');
const sizeOf = (ext) => {
  const f = fs.readdirSync(page).find((n) => /^blockhole\.[0-9a-f]{12}\./.test(n) && n.endsWith(ext));
  if (!f) fail(`no blockhole.*${ext} in build-web/site/`);
  return fs.statSync(path.join(page, f)).size;
};
figures.wasm_bytes = sizeOf('.wasm');
figures.data_bytes = sizeOf('.data');
figures.js_bytes = sizeOf('.js');

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'blockhole-web-test-'));
// The test serves a copy of the site, so it can put a new build in place while the game runs.
const site = path.join(work, 'site');
fs.cpSync(page, site, { recursive: true });
const firstLog = path.join(work, 'first-visit.jsonl');
let { server, port } = await startServer(firstLog);
await waitFor('the page server', 20, () => serverUp(port));
fs.writeFileSync(firstLog, '');  // the probe above is no visit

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
// A phone: a mobile user agent, touch as the pointer, and long main-thread tasks counted.
const product = (await p.call('Browser.getVersion')).product.replace(/^HeadlessChrome/, 'Chrome');
const mobileUa = `Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) ${product} Mobile Safari/537.36`;
await p.call('Emulation.setUserAgentOverride', { userAgent: mobileUa });
await p.call('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
await p.call('Page.addScriptToEvaluateOnNewDocument', { source: `window.__longTasks = [];
  try { new PerformanceObserver((l) => { for (const e of l.getEntries()) __longTasks.push(e.duration); })
          .observe({ type: 'longtask', buffered: true }); } catch (e) {}` });
const phone = (width, height, deviceScaleFactor) =>
  p.call('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: true });
await phone(390, 844, 3);

// 1. First visit, at 3x: the bot plays stage 1.
const base = `http://127.0.0.1:${port}/`;
await p.load(base + '?autoplay=1&stage=1&seed=1');
const firstFrame = await waitFor('the first frame', 120, () => p.eval('window.blockhole && blockhole.firstFrame'));
// From the navigation to the game's first frame, with nothing cached.
figures.first_load_ms = Math.round(firstFrame);
await waitFor('stage play', 60, () => p.eval('(Module.gameFrames || 0) > 60'));
await p.shot('stage-play-3x.png');
const line = await waitFor('the bot\'s result line', 600,
                           () => p.eval(`document.getElementById('result').textContent`));
let result;
try { result = JSON.parse(line); } catch (e) { fail('the result line is not JSON: ' + line); }
figures.result = result;
if (result.stage !== 1) fail('the bot played stage ' + result.stage + ', not 1: ' + line);
// The save is copied to IndexedDB after the write that ends the stage.
await waitFor('the save to reach IndexedDB', 30, () => p.eval('(Module.dataSyncs || 0) > 0'));
// The offline copy is made once the game runs; its requests belong to the first visit.
await waitFor('the service worker', 60, () => p.eval(
    'navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))'));
await sleep(1000);
const firstVisit = served(firstLog);
figures.transfer_bytes = firstVisit.reduce((sum, r) => sum + r.bytes, 0);
figures.transfer_encoding = (firstVisit.find((r) => r.path.endsWith('.wasm')) || {}).encoding || 'none';
figures.transfer_requests = firstVisit.length;
const longTasks = await p.eval('window.__longTasks');
figures.longest_task_ms = Math.round(Math.max(0, ...longTasks));
figures.long_tasks_over_50ms = longTasks.filter((d) => d > 50).length;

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

// A new build arrives while the game runs: the worker installs it and the player is told;
// the tap reloads, and the page comes from the network, not the old copy.
const replace = (name, edit) => {
  const file = path.join(site, name);
  fs.writeFileSync(file, edit(fs.readFileSync(file, 'utf8')));
  for (const ext of ['.gz', '.br']) fs.rmSync(file + ext, { force: true });  // stale copies
};
replace('sw.js', (t) => t.replace(/const VERSION = '[^']*'/, "const VERSION = 'next-build'"));
replace('index.html', (t) => t.replace('</body>', '<!-- next build --></body>'));
await p.eval('navigator.serviceWorker.getRegistration().then((r) => r.update())');
const banner = () => p.eval(`(() => { const b = document.getElementById('update');
    return b.style.display === 'block' ? b.textContent : ''; })()`);
figures.update_notice = await waitFor('the notice of a new version', 60, banner);
await p.shot('update-notice.png');
await p.eval(`document.getElementById('update').click()`);
await sleep(300);
await waitFor('the new page', 60, () => p.eval(
    `document.documentElement.outerHTML.includes('next build') && window.blockhole && blockhole.firstFrame > 0`));
figures.update_arrives = true;

// 3. No network: the service worker serves the page, the wasm and the data.
const controlled = await p.eval('!!(navigator.serviceWorker && navigator.serviceWorker.controller)');
if (!controlled) fail('the page has no service worker in control after two visits');
stopServer(server);
await waitFor('the server to stop', 10, async () => !(await serverUp(port)));
await p.load(base);
await waitFor('the game to start with no network', 60, () => p.eval('window.blockhole && blockhole.started'));
const offlineStage = await waitFor('the stored stage offline', 30, () => stored(p));
if (offlineStage !== after) fail(`offline, the stored stage reads ${offlineStage}, not ${after}`);
figures.offline_start = true;
// A phone set to Japanese: the game takes the browser's language (and draws it with the
// packed CJK faces), still offline.
await p.call('Emulation.setUserAgentOverride', { userAgent: mobileUa, acceptLanguage: 'ja-JP,ja' });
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

// Failures are shown on the page, in the player's language: an address the game cannot use
// (a stage without the bot), still in Japanese, and a browser without WebGL 2.
const notice = () => p.eval(`(() => { const n = document.getElementById('notice');
    return n.style.display === 'block' ? n.textContent : ''; })()`);
await p.load(base + '?stage=5');
const badAddress = await waitFor('the notice of a bad address', 30, notice);
if (!badAddress.includes('このアドレス') || !badAddress.includes('--stage')) {
  fail('a bad address shows no Japanese notice naming the option: ' + badAddress);
}
await p.call('Emulation.setUserAgentOverride', { userAgent: mobileUa });
await p.call('Emulation.setLocaleOverride', { locale: '' }).catch(() => {});
const noWebgl = await p.call('Page.addScriptToEvaluateOnNewDocument', { source: `(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function(type, attributes) {
      return /webgl/.test(type) ? null : real.call(this, type, attributes);
    }; })()` });
await p.load(base);
const noWebglText = await waitFor('the notice of a browser without WebGL 2', 30, notice);
if (!noWebglText.includes('WebGL 2')) fail('without WebGL 2 the page says: ' + noWebglText);
await p.shot('no-webgl.png');
await p.call('Page.removeScriptToEvaluateOnNewDocument', { identifier: noWebgl.identifier });
figures.failures_shown = true;

// 4. The frame rate at 3x (390 x 844) and at 2x (360 x 800), a long stage each (offline
// still: the service worker serves it).
figures.fps_scale3 = await playAndMeasureFps(p, '3x');
figures.density_scale3 = await density(p);
figures.quality_scale3 = await qualitySteps(p);
await phone(360, 800, 2);
figures.fps_scale2 = await playAndMeasureFps(p, '2x');
figures.density_scale2 = await density(p);
figures.quality_scale2 = await qualitySteps(p);
await p.shot('stage-play-2x.png');
// Back to an empty page, so the game stops drawing while Lighthouse runs.
await p.load('about:blank');

// 5. Lighthouse's mobile audit of a first visit, with its own browser and profile.
if (!lighthouse || !fs.existsSync(lighthouse)) fail('no Lighthouse (run scripts/web/deps.sh)');
const auditLog = path.join(work, 'audit.jsonl');
({ server, port } = await startServer(auditLog));
const report = path.join(work, 'lighthouse.json');
const lhFlags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
                 '--use-angle=swiftshader'];
if (process.getuid && process.getuid() === 0) lhFlags.unshift('--no-sandbox');
const audit = spawn(lighthouse, [`http://127.0.0.1:${port}/`, '--output=json', `--output-path=${report}`,
                                 '--quiet', '--only-categories=performance,accessibility,best-practices,seo',
                                 `--chrome-flags=${lhFlags.join(' ')}`],
                    { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, CHROME_PATH: '/usr/bin/chromium' } });
children.push(audit);
let auditErr = '';
audit.stderr.on('data', (d) => { auditErr += d; });
const auditCode = await new Promise((r) => audit.once('exit', r));
stopServer(server);
if (auditCode !== 0 || !fs.existsSync(report)) fail(`Lighthouse failed (exit ${auditCode}): ${auditErr.slice(-2000)}`);
const lhr = JSON.parse(fs.readFileSync(report, 'utf8'));
if (lhr.runtimeError) fail('Lighthouse could not audit the page: ' + lhr.runtimeError.message);
// The audit must have seen the game itself, not a notice that it cannot run.
if (!served(auditLog).some((r) => r.path.endsWith('.data'))) fail('Lighthouse\'s browser never loaded the game');
const score = (c) => Math.round((lhr.categories[c].score || 0) * 100);
const metric = (a) => Math.round(lhr.audits[a].numericValue || 0);
figures.lighthouse = {
  performance: score('performance'), accessibility: score('accessibility'),
  best_practices: score('best-practices'), seo: score('seo'),
  total_blocking_time_ms: metric('total-blocking-time'), largest_contentful_paint_ms: metric('largest-contentful-paint'),
  speed_index_ms: metric('speed-index'), first_contentful_paint_ms: metric('first-contentful-paint'),
};
const failed = [];
for (const [c, cat] of Object.entries(lhr.categories)) {
  for (const ref of cat.auditRefs) {
    const a = lhr.audits[ref.id];
    if (ref.weight > 0 && a.score !== null && a.score < 0.9) failed.push(`${c}:${ref.id}`);
  }
}
figures.lighthouse.below_90 = failed;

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
fs.rmSync(work, { recursive: true, force: true });
process.exit(0);
