// The page in Debian's chromium, headless, played with real key events. Usage:
//   node browser_check.mjs CHECK --modules NODE_MODULES --test-page DIR --page DIR
// CHECK: play, cadence, keys, scale, single or offline.
import path from 'node:path';
import {decodePng, formShown, launch, options, serve} from './Browser.mjs';

const Options = options(process.argv.slice(2));
const Check = Options.positional[0];
const TestPage = path.resolve(Options.testPage), WebPage = path.resolve(Options.page);
const Failures = [];

function expect(Condition, What) {
    if (!Condition)
        Failures.push(What);
    return Condition;
}

const Keys = {U: 'ArrowUp', L: 'ArrowLeft', R: 'ArrowRight', D: 'ArrowDown', S: 'Space'};

// In the page: the canvases as the browser holds them against the model's pictures, every
// pixel of the game N × N pixels of the canvas; a pixel left clear shows the panel beneath.
function compareInPage() {
    Module.kvFlush();
    const Canvases = Array.from(document.querySelectorAll('canvas.kv-image'));
    const Named = {well: [0, 240, 480], preview: [1, 96, 96]};
    for (const Canvas of Canvases) {
        const Name = Canvas.style.width === '240px' ? 'well' : 'preview';
        const [Which, W, H] = Named[Name];
        const Under = getComputedStyle(Canvas.parentNode).backgroundColor.match(/\d+/g).map(Number);
        const At = Module._kvt_picture(Which) >> 2;
        const Expected = Module.HEAP32.subarray(At, At + W * H);
        const N = Canvas.width / W;
        if (N !== Math.floor(N) || Canvas.height !== H * N)
            return Name + ': a canvas of ' + Canvas.width + ' x ' + Canvas.height;
        const Got = Canvas.getContext('2d').getImageData(0, 0, Canvas.width, Canvas.height).data;
        for (let Y = 0; Y < H; ++Y)
            for (let X = 0; X < W; ++X) {
                const E = Expected[Y * W + X], Want = [E & 255, (E >> 8) & 255, (E >> 16) & 255];
                for (let Dy = 0; Dy < N; ++Dy)
                    for (let Dx = 0; Dx < N; ++Dx) {
                        const I = ((Y * N + Dy) * Canvas.width + X * N + Dx) * 4;
                        const Seen = Got[I + 3] === 0 ? Under : [Got[I], Got[I + 1], Got[I + 2]];
                        if (Seen[0] !== Want[0] || Seen[1] !== Want[1] || Seen[2] !== Want[2])
                            return Name + ' pixel (' + X + ', ' + Y + ') in cell (row ' + (Math.floor(Y / 24) + 1) +
                                ', col ' + (Math.floor(X / 24) + 1) + ') is rgb(' + Seen + '), the model says rgb(' + Want + ')';
                    }
            }
    }
    const State = JSON.parse(UTF8ToStringKv(Module._kvt_state()));
    if (State.label !== String(State.score))
        return 'the score label says ' + State.label + ', the model ' + State.score;
    return '';
}

async function openTestPage(Browser, Seed, Viewport = {width: 700, height: 700, deviceScaleFactor: 1}) {
    const Page = await Browser.newPage();
    Page.on('pageerror', Error_ => Failures.push('page error: ' + Error_.message));
    await Page.setViewport(Viewport);
    // Every rectangle handed to a canvas, with the time.
    await Page.evaluateOnNewDocument(() => {
        window.kvtPuts = [];
        const Put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function (Data, X, Y) {
            kvtPuts.push({canvas: this.canvas.style.width, x: X, y: Y, width: Data.width, height: Data.height, at: performance.now()});
            return Put.apply(this, arguments);
        };
    });
    await Page.goto(TestServer.url + 'index.html?seed=' + Seed, {waitUntil: 'load'});
    await formShown(Page);
    await Page.evaluate(() => {
        window.UTF8ToStringKv = Pointer => {
            const Bytes = Module.HEAPU8;
            let End = Pointer;
            while (Bytes[End])
                ++End;
            return new TextDecoder().decode(Bytes.subarray(Pointer, End));
        };
        window.kvtLastKey = 0;
        addEventListener('keydown', Event => { window.kvtLastKey = Event.timeStamp; }, true);
    });
    return Page;
}

const stateOf = Page => Page.evaluate(() => JSON.parse(UTF8ToStringKv(Module._kvt_state())));
const compare = Page => Page.evaluate(compareInPage);
const sleep = Ms => new Promise(Resolve => setTimeout(Resolve, Ms));

async function boxSeen(Page) {
    return Page.evaluate(() => {
        const Box = document.getElementById('box');
        return {open: Box.open, caption: document.getElementById('box-caption').textContent,
                text: document.getElementById('box-text').textContent,
                icon: !document.getElementById('box-icon').hidden,
                buttons: Array.from(Box.querySelectorAll('button')).map(B => B.textContent),
                shown: Number(Box.dataset.shown), lastKey: window.kvtLastKey};
    });
}

// Each label that takes its text's size is as wide as the browser sets its text: the width the
// game works out from the faces' advances and kerning, neither clipping the text nor wider.
const labelsFitted = Page => Page.evaluate(() => Array.from(document.querySelectorAll('.kv-label'))
    .filter(El => El.style.whiteSpace === 'pre')
    .map(El => {
        const Range = document.createRange();
        Range.selectNodeContents(El);
        return {text: El.textContent, box: parseInt(El.style.width, 10), set: Math.ceil(Range.getBoundingClientRect().width)};
    })
    .filter(Label => Label.box !== Label.set)
    .map(Label => JSON.stringify(Label.text) + ' in a box ' + Label.box + ' wide, set ' + Label.set + ' wide').join('; '));

// Seeded games: a careful player steers the first figures with turns, shifts (held keys among
// them, repeating), a step down and a drop, then drops the rest until the well is full; after
// every key the canvases are what the model draws. Then the box, and keys that change nothing.
async function play(Browser) {
    for (const Seed of [7, 2024]) {
        const Page = await openTestPage(Browser, Seed);
        expect(await compare(Page) === '', 'seed ' + Seed + ' at the start: ' + await compare(Page));
        expect(await labelsFitted(Page) === '', 'seed ' + Seed + ' at the start: ' + await labelsFitted(Page));
        let Figures = 0, Steps = 0, Over = false;
        while (!Over && Failures.length === 0 && Steps < 3000) {
            let Plan = Figures < 14 ? await Page.evaluate(() => UTF8ToStringKv(Module._kvt_plan())) : 'S';
            if (Figures % 3 === 1)
                Plan = 'D' + Plan;
            const Last = Figures >= 14;
            // Now and then the player waits, and the fall ticks in between the keys.
            if (Figures % 4 === 2)
                Plan = Plan.replace('S', 'wS');
            // A run of one key is held: its first press, then repeats, then the release.
            for (let I = 0; I < Plan.length && !Over; ) {
                if (Plan[I] === 'w') {
                    await sleep(1100);
                    const Said = await compare(Page);
                    expect(Said === '', 'seed ' + Seed + ', figure ' + (Figures + 1) + ', after two ticks: ' + Said);
                    ++I;
                    continue;
                }
                let Run = 1;
                while (I + Run < Plan.length && Plan[I + Run] === Plan[I])
                    ++Run;
                const Key = Keys[Plan[I]];
                for (let K = 0; K < Run; ++K) {
                    await Page.keyboard.down(Key);
                    ++Steps;
                    const Said = await compare(Page);
                    if (!expect(Said === '', 'seed ' + Seed + ', figure ' + (Figures + 1) + ', ' + Key +
                                (K > 0 ? ' repeated' : '') + ': ' + Said))
                        break;
                    Over = (await stateOf(Page)).over;
                    if (Over)
                        break;
                }
                if (Over && Last && Key === 'Space') {
                    // Space held on from the last drop: its repeats and its release leave the box.
                    await Page.keyboard.down(Key);
                    await Page.keyboard.down(Key);
                    await Page.keyboard.up(Key);
                    expect((await boxSeen(Page)).open, 'seed ' + Seed + ': Space held from the last drop closed the box');
                } else {
                    await Page.keyboard.up(Key);
                }
                I += Run;
            }
            ++Figures;
        }
        if (!expect(Over, 'seed ' + Seed + ': the game did not end within ' + Steps + ' keys'))
            break;
        const End = await stateOf(Page);
        console.log('seed ' + Seed + ': ' + Figures + ' figures, ' + Steps + ' keys, ' + End.ticks + ' ticks, score ' + End.score +
                    ', the canvases compared with the model after each key');
        expect(await labelsFitted(Page) === '', 'seed ' + Seed + ' at the end: ' + await labelsFitted(Page));
        await gameOver(Page, Seed);
        await Page.close();
    }
}

async function gameOver(Page, Seed) {
    const Box = await boxSeen(Page);
    expect(Box.open && Box.caption === 'Кубоцвет' && Box.text === 'Конец игры!' && Box.icon &&
           JSON.stringify(Box.buttons) === '["OK"]', 'seed ' + Seed + ': the box shows ' + JSON.stringify(Box));
    // A press the moment the box appears was meant for the game.
    await Page.keyboard.press('Enter');
    const Early = await boxSeen(Page);
    if (expect(Early.lastKey - Early.shown < 250, 'seed ' + Seed + ': Return came ' + (Early.lastKey - Early.shown) +
               ' ms after the box, too late to see the guard'))
        expect(Early.open, 'seed ' + Seed + ': Return struck as the box appeared closed it');
    await sleep(300);
    const Before = await stateOf(Page);
    await Page.keyboard.press('ArrowLeft');
    expect((await boxSeen(Page)).open, 'seed ' + Seed + ': Left closed the box');
    await Page.keyboard.press('Escape');
    expect(!(await boxSeen(Page)).open, 'seed ' + Seed + ': Escape left the box open');
    for (const Key of ['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', 'Space', 'Enter', 'KeyA'])
        await Page.keyboard.press(Key);
    await sleep(600);
    const After = await stateOf(Page);
    expect(After.keys > Before.keys, 'seed ' + Seed + ': the keys after the end never reached the game');
    expect(After.score === Before.score && After.label === Before.label && After.ticks === Before.ticks,
           'seed ' + Seed + ': the game moved on after its end: ' + JSON.stringify(Before) + ' then ' + JSON.stringify(After));
    const Said = await compare(Page);
    expect(Said === '', 'seed ' + Seed + ' after the end: ' + Said);
}

// Ticks a whole interval apart, each due against the clock from the first; a page the browser
// froze, as it does a hidden tab, gives one tick when it comes back, not the ones it missed.
async function cadence(Browser) {
    const Page = await openTestPage(Browser, 11);
    await sleep(3300);
    const Ticks = await Page.evaluate(() => Module.kvtTicks.slice());
    expect(Ticks.length >= 6, 'only ' + Ticks.length + ' ticks in 3.3 s');
    // The first tick may come late while the page is still busy starting; each after it is
    // due a whole number of intervals after the one before was due.
    Ticks.slice(1).forEach((T, K) => expect(Math.abs(T - Ticks[1] - 500 * K) < 60,
                                            'tick ' + (K + 1) + ' came ' + (T - Ticks[1]).toFixed(1) + ' ms after tick 1, due ' + 500 * K));
    const Session = await Page.createCDPSession();
    await Session.send('Page.setWebLifecycleState', {state: 'frozen'});
    await sleep(2200);
    await Session.send('Page.setWebLifecycleState', {state: 'active'});
    const Back = await Page.evaluate(() => performance.now());
    await sleep(1300);
    const Later = await Page.evaluate(Since => Module.kvtTicks.filter(T => T >= Since - 5), Back);
    expect(Later.length >= 2 && Later.length <= 3, Later.length + ' ticks in the 1.3 s after the page came back');
    expect(Later.length < 2 || Later[1] - Later[0] > 400,
           'a burst after the page came back: ticks ' + (Later[1] - Later[0]).toFixed(1) + ' ms apart');
    const Said = await compare(Page);
    expect(Said === '', 'after the ticks: ' + Said);
    // After the first frame a tick hands the well only the tiles it changed: a figure's box
    // of rows, never the whole well.
    const Puts = await Page.evaluate(First => kvtPuts.filter(P => P.at > First && P.canvas === '240px'), Ticks[0] - 1);
    expect(Puts.length > 0, 'no ticks drew on the well');
    const Whole = Puts.filter(P => P.width * P.height >= 240 * 480 / 2);
    expect(Whole.length === 0, 'a tick repainted half the well or more: ' + JSON.stringify(Whole[0]));
}

// The five keys go to the game and never scroll; other keys and keys with Ctrl are the
// browser's: Page Down scrolls a page too small for the form, Ctrl+R reloads.
async function keys(Browser) {
    const Page = await openTestPage(Browser, 3, {width: 420, height: 300, deviceScaleFactor: 1});
    const Scroll = () => Page.evaluate(() => [scrollX, scrollY]);
    const Start = await stateOf(Page);
    for (const Key of ['ArrowDown', 'ArrowDown', 'ArrowRight', 'ArrowLeft', 'ArrowUp', 'Space'])
        await Page.keyboard.press(Key);
    expect(JSON.stringify(await Scroll()) === '[0,0]', 'the game keys scrolled the page to ' + await Scroll());
    const Taken = await stateOf(Page);
    expect(Taken.keys === Start.keys + 6, (Taken.keys - Start.keys) + ' of 6 game keys reached the game');
    const Said = await compare(Page);
    expect(Said === '', 'after the keys: ' + Said);
    await Page.keyboard.down('Control');
    await Page.keyboard.press('ArrowDown');
    await Page.keyboard.up('Control');
    expect((await stateOf(Page)).keys === Taken.keys, 'Ctrl+Down reached the game');
    await Page.keyboard.press('PageDown');
    await sleep(300);
    expect((await Scroll())[1] > 0, 'Page Down did not scroll the page');
    // A headless browser has no shortcuts of its own to act on: what the check sees is that the
    // page leaves each such key to the browser, its default action not prevented.
    await Page.evaluate(() => {
        window.kvtPrevented = [];
        addEventListener('keydown', Event => window.kvtPrevented.push(Event.defaultPrevented));
    });
    const Held = async (Modifier, Key) => {
        await Page.keyboard.down(Modifier);
        await Page.keyboard.press(Key);
        await Page.keyboard.up(Modifier);
    };
    await Held('Control', 'KeyR');
    await Held('Control', 'KeyW');
    await Held('Control', 'Equal');
    await Held('Alt', 'ArrowLeft');
    await Held('Meta', 'ArrowRight');
    await Page.keyboard.press('F5');
    const Prevented = await Page.evaluate(() => window.kvtPrevented.filter((P, I) => I % 2 === 1 || I === 10));
    expect(Prevented.length === 6 && Prevented.every(P => !P),
           'keys with Ctrl, Alt or Meta, or F5, had their default prevented: ' + JSON.stringify(Prevented));
    expect((await stateOf(Page)).keys === Taken.keys + 2, 'a key with Ctrl, Alt or Meta reached the game (Page Down and F5 do, and the game leaves them)');
}

// At a whole scale every pixel of the game is an N × N block on the screen itself, read from a
// screenshot; at a fractional scale the form shows at the whole scale below, pixel for pixel.
async function scale(Browser) {
    for (const Ratio of [2, 3, 1.5]) {
        const Page = await openTestPage(Browser, 5, {width: 700, height: 700, deviceScaleFactor: Ratio});
        const N = Math.floor(Ratio);
        for (const [Name, Which, W, H] of [['well', 0, 240, 480], ['preview', 1, 96, 96]]) {
            // Taken with the timer stopped, so the picture and the model stand still together.
            const Rect = await Page.evaluate(Width => {
                Module._kvt_hold();
                Module.kvFlush();
                const Canvas = Array.from(document.querySelectorAll('canvas.kv-image')).find(C => C.style.width === Width + 'px');
                const R = Canvas.getBoundingClientRect();
                return {x: R.x, y: R.y, width: R.width, height: R.height};
            }, W);
            const Expected = await Page.evaluate((Which, Count) => {
                const At = Module._kvt_picture(Which) >> 2;
                return Array.from(Module.HEAP32.subarray(At, At + Count));
            }, Which, W * H);
            // The whole screen, the image's place on it in the screen's own pixels.
            const Shot = decodePng(Buffer.from(await Page.screenshot()));
            const Left = Math.round(Rect.x * Ratio), Top = Math.round(Rect.y * Ratio);
            const Across = Math.round(Rect.width * Ratio), Down = Math.round(Rect.height * Ratio);
            if (!expect(Across === W * N && Down === H * N,
                        'scale ' + Ratio + ': the ' + Name + ' takes ' + Across + ' x ' + Down + ' pixels of the screen'))
                continue;
            let Wrong = '';
            for (let Y = 0; Y < H * N && !Wrong; ++Y)
                for (let X = 0; X < W * N && !Wrong; ++X) {
                    const E = Expected[Math.floor(Y / N) * W + Math.floor(X / N)], I = ((Top + Y) * Shot.width + Left + X) * 4;
                    if (Shot.data[I] !== (E & 255) || Shot.data[I + 1] !== ((E >> 8) & 255) || Shot.data[I + 2] !== ((E >> 16) & 255))
                        Wrong = 'screen pixel (' + X + ', ' + Y + ') is rgb(' + Array.from(Shot.data.subarray(I, I + 3)) + ')';
                }
            expect(Wrong === '', 'scale ' + Ratio + ', ' + Name + ': ' + Wrong);
        }
        await Page.close();
    }
}

async function playing(Page, What) {
    await formShown(Page);
    const Preview = () => Page.evaluate(() => {
        const Canvas = Array.from(document.querySelectorAll('canvas.kv-image')).find(C => C.style.width === '96px');
        const Data = Canvas.getContext('2d').getImageData(0, 0, Canvas.width, Canvas.height).data;
        let Lit = 0;
        for (let I = 0; I < Data.length; I += 4)
            Lit += Data[I + 3] !== 0 && (Data[I] | Data[I + 1] | Data[I + 2]) !== 0;
        return Lit;
    });
    const Well = () => Page.evaluate(() => {
        const Canvas = Array.from(document.querySelectorAll('canvas.kv-image')).find(C => C.style.width === '240px');
        return Array.from(Canvas.getContext('2d').getImageData(0, 0, Canvas.width, Canvas.height).data).join();
    });
    expect(await Preview() > 0, What + ': the preview shows nothing');
    const Before = await Well();
    await sleep(1100);
    expect(await Well() !== Before, What + ': the figure does not fall');
    expect(await Page.evaluate(() => document.fonts.check('14px "Liberation Sans"') &&
                                     Array.from(document.fonts).some(F => F.status === 'loaded')),
           What + ': the page\'s face is not loaded');
    const Title = await Page.evaluate(() => document.querySelector('title').textContent);
    expect(Title === 'Кубоцвет 1.0  (цветная линия из 5 квадратов)', What + ': the title is ' + Title);
}

// The page of one file from the disk, asking for nothing but itself.
async function single(Browser) {
    const Page = await Browser.newPage();
    const Asked = [];
    Page.on('request', Request => Asked.push(Request.url()));
    Page.on('pageerror', Error_ => Failures.push('page error: ' + Error_.message));
    await Page.goto('file://' + WebPage + '/kubocvet.html', {waitUntil: 'load'});
    await playing(Page, 'the page of one file');
    const Elsewhere = Asked.filter(Url => !Url.startsWith('data:') && Url !== 'file://' + WebPage + '/kubocvet.html');
    expect(Elsewhere.length === 0, 'the page of one file asked for ' + Elsewhere.join(', '));
}

// After one visit the page plays with its server gone.
async function offline(Browser) {
    const Server = await serve(WebPage);
    const Page = await Browser.newPage();
    Page.on('pageerror', Error_ => Failures.push('page error: ' + Error_.message));
    await Page.goto(Server.url, {waitUntil: 'load'});
    await formShown(Page);
    await Page.evaluate(() => navigator.serviceWorker.ready);
    await Page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 10000});
    Server.closeAllConnections();
    await new Promise(Resolve => Server.close(Resolve));
    await Page.reload({waitUntil: 'load'});
    await playing(Page, 'the page without its server');
}

const Checks = {play, cadence, keys, scale, single, offline};
if (!Checks[Check]) {
    console.error('browser_check: no check called ' + Check);
    process.exit(2);
}
const Browser = await launch(Options.modules);
const TestServer = await serve(TestPage);
try {
    await Checks[Check](Browser);
} catch (Error_) {
    Failures.push(String(Error_.stack || Error_));
} finally {
    await Browser.close();
    TestServer.closeAllConnections();
    TestServer.close();
}
for (const Failure of Failures)
    console.error('FAIL: ' + Failure);
console.log(Failures.length === 0 ? 'browser.' + Check + ': passed' : 'browser.' + Check + ': failed');
process.exit(Failures.length === 0 ? 0 : 1);
