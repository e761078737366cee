// The page's figures beside the floor page's (floor.html), measured in one run in the same
// headless chromium: the time from navigation to the first painted frame, the CPU time of a
// tick from the browser's performance trace, and the bytes sent, gzipped as a host sends them.
// Usage: node page_figures.mjs --modules NODE_MODULES --page WEB_FOLDER [--rounds N]
import fs from 'node:fs';
import path from 'node:path';
import url from 'node:url';
import zlib from 'node:zlib';
import {launch, options, serve} from '../../tests/web/Browser.mjs';

const Options = options(process.argv.slice(2));
const WebPage = path.resolve(Options.page), Rounds = Number(Options.rounds || 15);
const Floor = path.join(path.dirname(url.fileURLToPath(import.meta.url)), 'floor.html');
const Pages = {game: 'index.html', floor: 'floor.html'};

const median = Values => {
    const Sorted = [...Values].sort((A, B) => A - B), Middle = Sorted.length >> 1;
    return Sorted.length % 2 ? Sorted[Middle] : (Sorted[Middle - 1] + Sorted[Middle]) / 2;
};
const spread = Values => Math.min(...Values).toFixed(1) + '–' + Math.max(...Values).toFixed(1);

// From navigation to the first contentful paint: both pages hide nothing but wait for the face,
// so it is the first frame with the form, or the floor's canvas and texts, on it.
async function firstFrame(Browser, Server, Name) {
    const Context = await Browser.createBrowserContext();
    const Page = await Context.newPage();
    await Page.setViewport({width: 700, height: 700, deviceScaleFactor: 1});
    await Page.goto(Server.url + Pages[Name], {waitUntil: 'load'});
    await Page.waitForFunction(() => performance.getEntriesByName('first-contentful-paint').length > 0);
    const Ms = await Page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime);
    await Context.close();
    return Ms;
}

// The renderer's main thread over a run of ticks: the CPU time of its tasks (thread time, not
// wall time), the timer's callbacks, frames, style, layout and paint alike, per tick.
async function tickCpu(Browser, Server, Name, Seconds = 6) {
    const Context = await Browser.createBrowserContext();
    const Page = await Context.newPage();
    await Page.setViewport({width: 700, height: 700, deviceScaleFactor: 1});
    await Page.goto(Server.url + Pages[Name], {waitUntil: 'load'});
    await new Promise(Resolve => setTimeout(Resolve, 1500));
    await Page.tracing.start({categories: ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'toplevel']});
    await new Promise(Resolve => setTimeout(Resolve, Seconds * 1000));
    const Trace = JSON.parse(Buffer.from(await Page.tracing.stop()).toString());
    await Context.close();
    const Events = Trace.traceEvents;
    const Main = Events.find(E => E.name === 'thread_name' && E.args.name === 'CrRendererMain' &&
                             Events.some(T => T.pid === E.pid && T.name === 'TimerFire'));
    const OnMain = Events.filter(E => E.pid === Main.pid && E.tid === Main.tid);
    const Ticks = OnMain.filter(E => E.name === 'TimerFire').length;
    const Tasks = OnMain.filter(E => E.ph === 'X' && E.cat.includes('toplevel') && typeof E.tdur === 'number');
    const CpuUs = Tasks.reduce((Sum, E) => Sum + E.tdur, 0);
    const Timer = OnMain.filter(E => E.name === 'TimerFire' && typeof E.tdur === 'number');
    return {ticks: Ticks, perTickMs: CpuUs / 1000 / Math.max(1, Ticks),
            timerMs: Timer.reduce((Sum, E) => Sum + E.tdur, 0) / 1000 / Math.max(1, Timer.length)};
}

// The share of the machine's CPU time its host took for others over the run (Linux only): where
// it is large the pages wait for a processor and both figures are slow and spread.
const cpuTimes = () => {
    try {
        const Fields = fs.readFileSync('/proc/stat', 'utf8').split('\n')[0].trim().split(/\s+/).slice(1).map(Number);
        return {all: Fields.slice(0, 8).reduce((A, B) => A + B, 0), stolen: Fields[7] || 0};
    } catch (Unreadable) {
        return null;
    }
};
const Before = cpuTimes();

const Server = await serve(WebPage, {gzip: true, extra: {'/floor.html': Floor}});
const Browser = await launch(Options.modules);
const Frames = {game: [], floor: []};
for (let Round = 0; Round < Rounds + 1; ++Round)
    for (const Name of Round % 2 ? ['game', 'floor'] : ['floor', 'game']) {
        const Ms = await firstFrame(Browser, Server, Name);
        if (Round > 0)
            Frames[Name].push(Ms);      // the first round only warms the browser up
    }
// The visits for the ticks stay long enough for the service worker, registered once the first
// frame is on the screen, to install and fetch what it keeps: the bytes count those too.
const Cpu = {game: await tickCpu(Browser, Server, 'game'), floor: await tickCpu(Browser, Server, 'floor')};
const Sent = {...Server.sent};
await Browser.close();
Server.closeAllConnections();
Server.close();

console.log('| figure | game | floor | game ÷ floor |');
console.log('|---|---|---|---|');
console.log('| first frame, ms (median of ' + Rounds + '; min–max) | ' + median(Frames.game).toFixed(1) + ' (' + spread(Frames.game) +
            ') | ' + median(Frames.floor).toFixed(1) + ' (' + spread(Frames.floor) + ') | ' +
            (median(Frames.game) / median(Frames.floor)).toFixed(2) + ' |');
console.log('| main-thread CPU per tick, ms (' + Cpu.game.ticks + ' and ' + Cpu.floor.ticks + ' ticks) | ' +
            Cpu.game.perTickMs.toFixed(3) + ' | ' + Cpu.floor.perTickMs.toFixed(3) + ' | ' +
            (Cpu.game.perTickMs / Cpu.floor.perTickMs).toFixed(2) + ' |');
console.log('| of it the timer\'s callback, ms | ' + Cpu.game.timerMs.toFixed(3) + ' | ' + Cpu.floor.timerMs.toFixed(3) + ' | ' +
            (Cpu.game.timerMs / Cpu.floor.timerMs).toFixed(2) + ' |');

const After = cpuTimes();
if (Before && After && After.all > Before.all)
    console.log('\n(the host took ' + (100 * (After.stolen - Before.stolen) / (After.all - Before.all)).toFixed(1) +
                ' % of this machine\'s CPU time over the run)');

// The bytes of one visit: each file the page asked for, once, as sent and as it lies on disk.
const Visits = Rounds + 2;      // the first frame's, the one that warms up, and the ticks'
const Asked = Name => Object.keys(Sent).filter(Path => Path !== '/floor.html' && Path !== '/sw.js' && Sent[Path] > 0);
console.log('\n| file | bytes | gzip, as sent |');
console.log('|---|---|---|');
let Raw = 0, Zipped = 0;
for (const Path of Asked().sort()) {
    const File = path.join(WebPage, Path === '/' ? 'index.html' : Path);
    const Bytes = fs.statSync(File).size, Gzip = zlib.gzipSync(fs.readFileSync(File), {level: 9}).length;
    Raw += Bytes;
    Zipped += Gzip;
    console.log('| ' + Path.slice(1) + ' | ' + Bytes + ' | ' + Gzip + ' |');
}
console.log('| all the page asks for | ' + Raw + ' | ' + Zipped + ' |');
const Floors = ['/floor.html', '/kubocvet-regular.woff2', '/kubocvet-bold.woff2'];
console.log('\n(the floor page asks for ' + Floors.map(P => P.slice(1)).join(', ') + ': ' +
            Floors.reduce((Sum, P) => Sum + zlib.gzipSync(fs.readFileSync(P === '/floor.html' ? Floor : path.join(WebPage, P)), {level: 9}).length, 0) +
            ' bytes gzipped; ' + Visits + ' visits of each page were served)');
