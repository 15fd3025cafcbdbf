// Writes the folder a host serves for the browser build (cmake/WebApp.cmake runs it after the link):
//   node web/pack-site.mjs BUILD_DIR SITE_DIR LAZY_DIR LAZY_PATH [EXTRA_FILE...]
//  - index.js, index.wasm, index.worker.js and index.data of BUILD_DIR, each under a name that
//    carries a hash of its contents (index.1a2b3c4d5e6f.wasm): a host may keep them cached for
//    good, and a new build is new names;
//  - each file of LAZY_DIR under fonts/, hashed the same way: the page puts it at LAZY_PATH/NAME
//    in its file system and fetches it the first time the game opens it;
//  - index.html (never cached), naming those files for the page (Module.railyardFiles, the
//    emscripten name of each file to its hashed one, and Module.railyardLazyFiles);
//  - each EXTRA_FILE (a licence) as it is;
//  - next to every file, its brotli (.br) and gzip (.gz) copy where that is smaller, for a host
//    that serves them as they are (web/serve.mjs does).
// Prints the files with their sizes raw, gzip and brotli, and writes them to SITE_DIR/sizes.json.

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [build, site, lazyDir, lazyPath, ...extras] = process.argv.slice(2);
if (!build || !site || !lazyDir || !lazyPath) {
  console.error('usage: node web/pack-site.mjs BUILD_DIR SITE_DIR LAZY_DIR LAZY_PATH [EXTRA_FILE...]');
  process.exit(2);
}

/// NAME.EXT as NAME.HASH.EXT, the hash being the first 12 hex digits of the contents' SHA-256.
function hashedName(name, contents) {
  const hash = createHash('sha256').update(contents).digest('hex').slice(0, 12);
  const extension = extname(name);
  return `${name.slice(0, name.length - extension.length)}.${hash}${extension}`;
}

rmSync(site, { recursive: true, force: true });
mkdirSync(join(site, 'fonts'), { recursive: true });

const files = {}; // emscripten's name -> the hashed one
for (const name of ['index.js', 'index.wasm', 'index.worker.js', 'index.data']) {
  const contents = readFileSync(join(build, name));
  files[name] = hashedName(name, contents);
  writeFileSync(join(site, files[name]), contents);
}
const lazyFiles = {}; // the path in the page's file system -> the address of the file
for (const name of readdirSync(lazyDir).sort()) {
  const contents = readFileSync(join(lazyDir, name));
  const address = `fonts/${hashedName(name, contents)}`;
  lazyFiles[`${lazyPath}/${name}`] = address;
  writeFileSync(join(site, address), contents);
}
for (const extra of extras) {
  copyFileSync(extra, join(site, basename(extra)));
}

// The page names the hashed files: the script tag, and the table its locateFile reads.
let html = readFileSync(join(build, 'index.html'), 'utf8');
const scriptTag = '<script async type="text/javascript" src="index.js"></script>';
if (!html.includes(scriptTag)) {
  console.error(`pack-site: ${join(build, 'index.html')} has no ${scriptTag}`);
  process.exit(1);
}
html = html.replace(
  scriptTag,
  `<script>Module.railyardFiles = ${JSON.stringify(files)};\n` +
    `Module.railyardLazyFiles = ${JSON.stringify(lazyFiles)};</script>\n` +
    `<script async type="text/javascript" src="${files['index.js']}"></script>`,
);
writeFileSync(join(site, 'index.html'), html);

// Compressed copies, at each format's highest setting: they are made once and served often.
const sizes = [];
function compress(relative) {
  const path = join(site, relative);
  const contents = readFileSync(path);
  const brotli = brotliCompressSync(contents, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_SIZE_HINT]: contents.length,
    },
  });
  const gzip = gzipSync(contents, { level: 9 });
  if (brotli.length < contents.length) {
    writeFileSync(`${path}.br`, brotli);
  }
  if (gzip.length < contents.length) {
    writeFileSync(`${path}.gz`, gzip);
  }
  sizes.push({
    file: relative,
    raw: contents.length,
    gzip: Math.min(gzip.length, contents.length),
    brotli: Math.min(brotli.length, contents.length),
    firstDownload: !relative.startsWith('fonts/') && !relative.endsWith('.txt'),
  });
}
for (const entry of readdirSync(site).sort()) {
  if (statSync(join(site, entry)).isDirectory()) {
    for (const inner of readdirSync(join(site, entry)).sort()) {
      compress(`${entry}/${inner}`);
    }
  } else {
    compress(entry);
  }
}
writeFileSync(join(site, 'sizes.json'), `${JSON.stringify(sizes, null, 1)}\n`);

const column = (value) => String(value).padStart(10);
console.log(`pack-site: ${site}`);
console.log(`${'file'.padEnd(52)}${column('raw')}${column('gzip')}${column('brotli')}`);
const total = { raw: 0, gzip: 0, brotli: 0 };
for (const size of sizes) {
  console.log(`${(size.firstDownload ? '' : '(later) ') + size.file}`.padEnd(52) +
              `${column(size.raw)}${column(size.gzip)}${column(size.brotli)}`);
  if (size.firstDownload) {
    total.raw += size.raw;
    total.gzip += size.gzip;
    total.brotli += size.brotli;
  }
}
console.log(`${'first download'.padEnd(52)}${column(total.raw)}${column(total.gzip)}${column(total.brotli)}`);
