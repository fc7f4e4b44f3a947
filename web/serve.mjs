// Serves the browser build from one folder on this machine's loopback address only.
//   node web/serve.mjs [FOLDER] [PORT]      default: build-web, 8080; prints the address
import {createReadStream, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Starts serving `folder` at 127.0.0.1:`port` (0: any free port); resolves to the server.
export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'hearthold.html' : path));
    let found = null;
    try {
      found = (file === root || file.startsWith(root + sep)) && statSync(file).isFile() ? statSync(file) : null;
    } catch {
      found = null;
    }
    if (!found || request.method !== 'GET') {
      response.writeHead(found ? 405 : 404, {'Content-Type': 'text/plain'});
      response.end(found ? 'GET only\n' : 'not found\n');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': found.size,
      'Cache-Control': 'no-cache',
    });
    createReadStream(file).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, '127.0.0.1', () => done(server));
  });
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const folder = process.argv[2] || 'build-web';
  const server = await serve(folder, Number(process.argv[3] || 8080));
  console.log(`Hearthold is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
}
