// Writes the folder a host serves for the browser build (cmake/WebApp.cmake runs it after the link):
//   node web/pack-site.mjs --icons DIR [--name NAME] BUILD_DIR SITE_DIR LAZY_DIR LAZY_PATH [EXTRA_FILE...]
//  - index.js, index.wasm, index.worker.js and index.data of BUILD_DIR, each under a name that
//    carries a hash of its contents (index.1a2b3c4d5e6f.wasm): a host may keep them cached for
//    good, and a new build is new names;
//  - each file of LAZY_DIR under fonts/, hashed the same way: the page puts it at LAZY_PATH/NAME
//    in its file system and fetches it the first time the game opens it;
//  - index.html (never cached), naming those files for the page (Module.railyardFiles, the
//    emscripten name of each file to its hashed one, and Module.railyardLazyFiles);
//  - each EXTRA_FILE (a licence) as it is;
//  - the installable app: the icons of DIR (icon-192.png, icon-512.png, maskable-192.png,
//    maskable-512.png, apple-touch-icon.png) hashed under icons/, the web app manifest
//    manifest.webmanifest (the app called NAME, default Railyard), the page code web/install.js
//    hashed, all three linked from the page's head where shell.html marks the place, and the
//    service worker sw.js: web/sw.js behind the build's version (a hash of every file it keeps)
//    and the list of those files (and of the faces it keeps once fetched);
//  - next to every file, its brotli (.br) and gzip (.gz) copy where that is smaller, for a host
//    that serves them as they are (web/serve.mjs does).
// Prints the files with their sizes raw, gzip and brotli, and writes them to SITE_DIR/sizes.json.

import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const argv = process.argv.slice(2);
const options = { icons: null, name: 'Railyard' };
while (argv[0] === '--icons' || argv[0] === '--name') {
  const [option, value] = argv.splice(0, 2);
  options[option.slice(2)] = value;
}
const [build, site, lazyDir, lazyPath, ...extras] = argv;
if (!build || !site || !lazyDir || !lazyPath || !options.icons || !options.name) {
  console.error('usage: node web/pack-site.mjs --icons DIR [--name NAME] BUILD_DIR SITE_DIR LAZY_DIR LAZY_PATH [EXTRA_FILE...]');
  process.exit(2);
}
const webDir = fileURLToPath(new URL('.', import.meta.url));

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

// The installable app: the icons, the manifest, the page code and the service worker.
const cAppMark = '<!-- the web app: manifest, icons, page code -->';
{
  if (!html.includes(cAppMark)) {
    console.error(`pack-site: ${join(build, 'index.html')} has no ${cAppMark}`);
    process.exit(1);
  }
  mkdirSync(join(site, 'icons'), { recursive: true });
  const icons = {};
  for (const name of ['icon-192.png', 'icon-512.png', 'maskable-192.png', 'maskable-512.png', 'apple-touch-icon.png']) {
    const contents = readFileSync(join(options.icons, name));
    icons[name] = `icons/${hashedName(name, contents)}`;
    writeFileSync(join(site, icons[name]), contents);
  }
  const icon = (name, size, purpose) => ({ src: icons[name], sizes: `${size}x${size}`, type: 'image/png', purpose });
  const manifest = {
    id: './',
    name: options.name,
    short_name: options.name,
    description: 'Run a railway company: merge trains and send them round the track',
    lang: 'en',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    // The page's own black: the bars around the 9:16 screen, and the page before the game draws.
    theme_color: '#000000',
    background_color: '#000000',
    icons: [
      icon('icon-192.png', 192, 'any'),
      icon('icon-512.png', 512, 'any'),
      icon('maskable-192.png', 192, 'maskable'),
      icon('maskable-512.png', 512, 'maskable'),
    ],
  };
  writeFileSync(join(site, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 1)}\n`);
  const pageCode = readFileSync(join(webDir, 'install.js'));
  const pageCodeName = hashedName('install.js', pageCode);
  writeFileSync(join(site, pageCodeName), pageCode);
  html = html.replace(
    cAppMark,
    '<link rel="manifest" href="manifest.webmanifest">\n' +
      `<link rel="icon" type="image/png" sizes="192x192" href="${icons['icon-192.png']}">\n` +
      `<link rel="apple-touch-icon" href="${icons['apple-touch-icon.png']}">\n` +
      `<script defer src="${pageCodeName}"></script>`,
  );
  writeFileSync(join(site, 'index.html'), html);

  // The worker keeps the page, the manifest, the page's own icon and every hashed file of the
  // first download (the larger icons are the installer's, which keeps its own copies); the faces
  // fetched on first use it keeps once fetched. Its version changes with any of them.
  const shell = ['index.html', 'manifest.webmanifest', pageCodeName, ...Object.values(files), icons['icon-192.png']];
  const version = createHash('sha256');
  for (const relative of shell) {
    version.update(relative).update(readFileSync(join(site, relative)));
  }
  const buildLine = { version: version.digest('hex').slice(0, 12), shell, fonts: Object.values(lazyFiles) };
  writeFileSync(join(site, 'sw.js'), `const cBuild = ${JSON.stringify(buildLine)};\n${readFileSync(join(webDir, 'sw.js'), 'utf8')}`);
}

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
