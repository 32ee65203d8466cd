// Looks into a packaged .vsix: the extension's files and its runtime packages are there, the
// tests and the tools are not, and the manifest is the project's version.
//   NODE_PATH=STAGE/node_modules node test/check-vsix.js FILE.vsix VERSION
'use strict';

const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const yauzl = require('yauzl');

function unpack(file, dir) {
  return new Promise((resolve, reject) => {
    yauzl.open(file, { lazyEntries: true }, (err, zip) => {
      if (err) return reject(err);
      const names = [];
      zip.on('entry', (entry) => {
        names.push(entry.fileName);
        const target = path.join(dir, entry.fileName);
        if (!target.startsWith(dir + path.sep)) return reject(new Error(`entry outside the archive: ${entry.fileName}`));
        if (entry.fileName.endsWith('/')) return zip.readEntry();
        zip.openReadStream(entry, (e, stream) => {
          if (e) return reject(e);
          fs.mkdirSync(path.dirname(target), { recursive: true });
          stream.pipe(fs.createWriteStream(target)).on('finish', () => zip.readEntry());
        });
      });
      zip.on('end', () => resolve(names));
      zip.readEntry();
    });
  });
}

async function main([file, version]) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bivio-vsix-'));
  try {
    const names = await unpack(file, dir);
    for (const wanted of ['extension/package.json', 'extension/extension.js', 'extension/program.js',
      'extension/language-configuration.json', 'extension/README.md', 'extension/LICENSE.txt', 'extension/icon.png',
      'extension/syntaxes/capitolo.tmLanguage.json', 'extension/syntaxes/meta.tmLanguage.json',
      'extension/syntaxes/personaggi.tmLanguage.json', 'extension/node_modules/vscode-languageclient/package.json']) {
      assert.ok(names.includes(wanted), `${wanted} is in the .vsix`);
    }
    for (const unwanted of ['extension/test/', 'extension/tools/', 'extension/node_modules/@vscode/vsce/',
      'extension/node_modules/vscode-tmgrammar-test/', 'extension/package-lock.json']) {
      assert.ok(!names.some((n) => n.startsWith(unwanted)), `${unwanted} is left out of the .vsix`);
    }
    const ext = path.join(dir, 'extension');
    const manifest = JSON.parse(fs.readFileSync(path.join(ext, 'package.json'), 'utf8'));
    assert.strictEqual(manifest.version, version);
    // The client's library resolves from the packaged extension alone.
    assert.ok(require.resolve('vscode-languageclient/node', { paths: [ext] }).startsWith(ext));
    for (const g of manifest.contributes.grammars) JSON.parse(fs.readFileSync(path.join(ext, g.path), 'utf8'));
    console.log(`check-vsix: ${path.basename(file)} holds the extension ${manifest.version} and its runtime packages`);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

main(process.argv.slice(2)).catch((e) => {
  console.error(`check-vsix: ${e.message}`);
  process.exitCode = 1;
});
