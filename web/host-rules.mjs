// Writes FOLDER/_headers, the response headers a static host must send for the page, file by file,
// in the format Netlify and Cloudflare Pages read from the folder they publish (others: the
// README's browser section). The rules are web/serve.mjs's: cross-origin isolation for every
// file, a long cache for the names that carry a hash of their contents and none for the rest.
//   node web/host-rules.mjs FOLDER
import { readdirSync, statSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cHashedName, cIsolation, types } from './serve.mjs';

const [folder] = process.argv.slice(2);
if (!folder) {
  console.error('usage: node web/host-rules.mjs FOLDER');
  process.exit(2);
}

const lines = ['# The page needs cross-origin isolation (its worker thread shares memory with it).', '/*'];
for (const [name, value] of Object.entries(cIsolation)) {
  lines.push(`  ${name}: ${value}`);
}
const files = [];
const walk = (relative) => {
  for (const entry of readdirSync(join(folder, relative)).sort()) {
    const path = relative ? `${relative}/${entry}` : entry;
    if (statSync(join(folder, path)).isDirectory()) {
      walk(path);
    } else if (!/\.(br|gz)$/.test(path) && !path.startsWith('_') && !path.startsWith('.')) {
      files.push(path);
    }
  }
};
walk('');
for (const path of files) {
  const extension = path.slice(path.lastIndexOf('.'));
  lines.push(`/${path}`);
  if (types[extension]) {
    lines.push(`  Content-Type: ${types[extension]}`);
  }
  lines.push(`  Cache-Control: ${cHashedName.test(path) ? 'public, max-age=31536000, immutable' : 'no-cache'}`);
}
lines.push('/', '  Cache-Control: no-cache');
writeFileSync(join(folder, '_headers'), `${lines.join('\n')}\n`);
