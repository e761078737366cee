// What the browser check and the page's figures share: Debian's chromium, headless, driven by
// puppeteer-core; a static server of the build's folders; pictures read back from PNG.
import {createRequire} from 'node:module';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

export function options(argv) {
    const Options = {positional: []};
    for (let I = 0; I < argv.length; ++I) {
        if (argv[I].startsWith('--'))
            Options[argv[I].slice(2).replace(/-(.)/g, (_, C) => C.toUpperCase())] = argv[++I];
        else
            Options.positional.push(argv[I]);
    }
    return Options;
}

// A browser of its own: a fresh profile, nothing fetched behind the page's back (the machine
// may have no network), the sandbox off only where root cannot have it.
export async function launch(modules) {
    const puppeteer = createRequire(path.join(path.resolve(modules), 'index.js'))('puppeteer-core');
    const Profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kubocvet-chromium-'));
    const Args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                  '--no-first-run', '--disable-quic', '--user-data-dir=' + Profile];
    if (process.getuid && process.getuid() === 0)
        Args.push('--no-sandbox');
    const Browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true, args: Args});
    const Close = Browser.close.bind(Browser);
    Browser.close = async () => {
        await Close();
        fs.rmSync(Profile, {recursive: true, force: true});
    };
    return Browser;
}

const Types = {'.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.png': 'image/png', '.woff2': 'font/woff2', '.webmanifest': 'application/manifest+json'};

// A static server of Folder on 127.0.0.1, as any host would serve it; gzip: compressed as a
// host would send it; extra: more files, by the path they are served at. Server.sent counts the
// bytes of each body sent, by path.
export function serve(Folder, {gzip = false, extra = {}} = {}) {
    // Each file compressed once, as a host keeps its compressed files, rather than at every
    // request: the server answers one request at a time, and the page asks for several at once.
    const Zipped = new Map();
    const gzipped = (File, Body) => {
        const Key = File + ':' + Body.length + ':' + fs.statSync(File).mtimeMs;
        if (!Zipped.has(Key))
            Zipped.set(Key, zlib.gzipSync(Body, {level: 9}));
        return Zipped.get(Key);
    };
    const Server = http.createServer((Request, Response) => {
        let Name = decodeURIComponent(new URL(Request.url, 'http://x').pathname);
        if (Name.endsWith('/'))
            Name += 'index.html';
        const File = extra[Name] || path.join(Folder, path.normalize(Name));
        if ((!extra[Name] && !File.startsWith(Folder)) || !fs.existsSync(File) || !fs.statSync(File).isFile()) {
            Response.writeHead(404);
            Response.end();
            return;
        }
        let Body = fs.readFileSync(File);
        const Headers = {'Content-Type': Types[path.extname(File)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache'};
        if (gzip && /gzip/.test(Request.headers['accept-encoding'] || '')) {
            Body = gzipped(File, Body);
            Headers['Content-Encoding'] = 'gzip';
        }
        Headers['Content-Length'] = Body.length;
        Server.sent[Name] = (Server.sent[Name] || 0) + Body.length;
        Response.writeHead(200, Headers);
        Response.end(Body);
    });
    Server.sent = {};
    return new Promise(Resolve => Server.listen(0, '127.0.0.1', () => {
        Server.url = 'http://127.0.0.1:' + Server.address().port + '/';
        Resolve(Server);
    }));
}

// The pixels of a PNG as chromium writes its screenshots: 8 bits, RGB or RGBA, not interlaced.
export function decodePng(Buffer_) {
    let At = 8, Width = 0, Height = 0, Channels = 0;
    const Data = [];
    while (At < Buffer_.length) {
        const Length = Buffer_.readUInt32BE(At), Kind = Buffer_.toString('latin1', At + 4, At + 8);
        const Body = Buffer_.subarray(At + 8, At + 8 + Length);
        if (Kind === 'IHDR') {
            Width = Body.readUInt32BE(0);
            Height = Body.readUInt32BE(4);
            if (Body[8] !== 8 || Body[12] !== 0)
                throw new Error('a PNG of a kind this reader does not know');
            Channels = {2: 3, 6: 4}[Body[9]];
        } else if (Kind === 'IDAT') {
            Data.push(Body);
        }
        At += 12 + Length;
    }
    const Raw = zlib.inflateSync(Buffer.concat(Data));
    const Stride = Width * Channels, Out = new Uint8Array(Width * Height * 4);
    let Previous = new Uint8Array(Stride);
    for (let Y = 0; Y < Height; ++Y) {
        const Filter = Raw[Y * (Stride + 1)];
        const Row = Uint8Array.from(Raw.subarray(Y * (Stride + 1) + 1, (Y + 1) * (Stride + 1)));
        for (let X = 0; X < Stride; ++X) {
            const A = X >= Channels ? Row[X - Channels] : 0, B = Previous[X], C = X >= Channels ? Previous[X - Channels] : 0;
            let Add = 0;
            if (Filter === 1) Add = A;
            else if (Filter === 2) Add = B;
            else if (Filter === 3) Add = (A + B) >> 1;
            else if (Filter === 4) {
                const P = A + B - C, Pa = Math.abs(P - A), Pb = Math.abs(P - B), Pc = Math.abs(P - C);
                Add = Pa <= Pb && Pa <= Pc ? A : Pb <= Pc ? B : C;
            }
            Row[X] = (Row[X] + Add) & 0xFF;
        }
        for (let X = 0; X < Width; ++X)
            for (let K = 0; K < 4; ++K)
                Out[(Y * Width + X) * 4 + K] = K < Channels ? Row[X * Channels + K] : 255;
        Previous = Row;
    }
    return {width: Width, height: Height, data: Out};
}

// The page is up once the form is shown.
export async function formShown(Page) {
    await Page.waitForFunction(() => {
        const Form = document.getElementById('form');
        return Form && Form.style.visibility === 'visible';
    }, {timeout: 20000});
}
