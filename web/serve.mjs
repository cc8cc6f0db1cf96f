// Serves the built page (build/web/) over HTTP for a browser on this machine, or, with --lan
// and a warning, for a phone on the same network.
//
//   node web/serve.mjs [--root DIR] [--port N] [--lan]
//
// Only the page's own files at the top of the folder are served (index.html, page.*,
// harborworks.*), never the build's other files; text and WebAssembly go out compressed when
// the browser accepts it (brotli, else gzip; Vary: Accept-Encoding). Every file carries a
// validator (ETag, the hash of its bytes) and must be revalidated (no-cache): a second launch
// gets "304 Not Modified" for every unchanged file and downloads nothing again.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
};
const PAGE_FILE = /^(index\.html|page\.(css|js)|sw\.js|harborworks\.(js|wasm|data|webmanifest)|harborworks-files\.json|[a-z0-9_-]+\.png)$/;

export async function startServer({ root, host = '127.0.0.1', port = 8080 } = {}) {
  const cache = new Map();  // file -> { mtimeMs, body, gzip }
  async function load(file) {
    const info = await stat(file);
    const hit = cache.get(file);
    if (hit && hit.mtimeMs === info.mtimeMs) return hit;
    const body = await readFile(file);
    const entry = {
      mtimeMs: info.mtimeMs, body,
      etag: `"${createHash('sha256').update(body).digest('base64url').slice(0, 27)}"`,
      gzip: gzipSync(body, { level: 6 }),
      br: brotliCompressSync(body, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9 } }),
    };
    cache.set(file, entry);
    return entry;
  }

  const server = createServer(async (req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname).slice(1);
    } catch {
      name = '?';
    }
    if (name === '') name = 'index.html';
    if ((req.method !== 'GET' && req.method !== 'HEAD') || !PAGE_FILE.test(name)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    try {
      const entry = await load(path.join(root, name));
      const accepts = req.headers['accept-encoding'] || '';
      const encoding = /\bbr\b/.test(accepts) ? 'br' : /\bgzip\b/.test(accepts) ? 'gzip' : null;
      const common = {
        'Cache-Control': 'no-cache',
        'ETag': entry.etag,
        'Vary': 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      const asked = (req.headers['if-none-match'] || '').split(',').map((t) => t.trim().replace(/^W\//, ''));
      if (asked.includes(entry.etag)) {
        res.writeHead(304, common).end();
        return;
      }
      const body = encoding ? entry[encoding] : entry.body;
      const headers = {
        ...common,
        'Content-Type': TYPES[path.extname(name)] || 'application/octet-stream',
        'Content-Length': body.length,
      };
      if (encoding) headers['Content-Encoding'] = encoding;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, resolve);
  });
  const address = server.address();
  return { server, url: `http://${host === '0.0.0.0' ? '127.0.0.1' : host}:${address.port}/` };
}

function lanAddresses() {
  const out = [];
  for (const list of Object.values(networkInterfaces())) {
    for (const a of list || []) if (a.family === 'IPv4' && !a.internal) out.push(a.address);
  }
  return out;
}

async function main(argv) {
  const here = path.dirname(fileURLToPath(import.meta.url));
  let root = path.join(here, '..', 'build', 'web');
  let port = 8080;
  let lan = false;
  for (let i = 0; i < argv.length; ++i) {
    const arg = argv[i];
    if (arg === '--root' && i + 1 < argv.length) root = argv[++i];
    else if (arg === '--port' && i + 1 < argv.length) {
      port = Number(argv[++i]);
      if (!Number.isInteger(port) || port < 0 || port > 65535) {
        console.error(`serve: --port wants a number from 0 to 65535, got ${argv[i]}`);
        process.exit(2);
      }
    } else if (arg === '--lan') lan = true;
    else {
      console.error(`serve: unknown argument ${arg} (--root DIR, --port N, --lan)`);
      process.exit(2);
    }
  }
  try {
    await stat(path.join(root, 'harborworks.wasm'));
  } catch {
    console.error(`serve: no game in ${root}: build it first with ./dev web`);
    process.exit(1);
  }
  const host = lan ? '0.0.0.0' : '127.0.0.1';
  const { url } = await startServer({ root, host, port });
  console.log(`serving ${root} on ${url}`);
  if (lan) {
    console.warn('WARNING: --lan serves the game to every machine that can reach this one ' +
                 '(no password, plain HTTP). Stop it (Ctrl+C) when you are done.');
    const actualPort = new URL(url).port;
    for (const a of lanAddresses()) console.log(`  on your network: http://${a}:${actualPort}/`);
  }
}

if (process.argv[1] && fileURLToPath(import.meta.url) === path.resolve(process.argv[1])) {
  main(process.argv.slice(2));
}
