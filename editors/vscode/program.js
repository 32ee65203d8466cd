// Finds the program that serves the language: the `bivio.path` setting is a name looked up on
// PATH (as a shell would) or a path, relative ones taken from the book's folder.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');

function isProgram(file, platform) {
  try {
    if (!fs.statSync(file).isFile()) return false;
    if (platform !== 'win32') fs.accessSync(file, fs.constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The program's absolute path, or null when there is no such program.
function findProgram(setting, { env = process.env, platform = process.platform, folder } = {}) {
  const p = platform === 'win32' ? path.win32 : path.posix;
  let name = (setting || '').trim() || 'bivio';
  if (name === '~' || name.startsWith('~/')) name = p.join(os.homedir(), name.slice(1));
  const extensions = platform === 'win32'
    ? ['', ...(env.PATHEXT || '.EXE;.CMD;.BAT;.COM').split(';').filter(Boolean)]
    : [''];
  const candidates = (base) => extensions.map((e) => base + e);

  if (name.includes('/') || (platform === 'win32' && name.includes('\\'))) {
    const base = p.isAbsolute(name) ? name : p.resolve(folder || process.cwd(), name);
    return candidates(base).find((f) => isProgram(f, platform)) || null;
  }
  for (const dir of (env.PATH || '').split(p.delimiter)) {
    if (!dir) continue;
    const found = candidates(p.join(dir, name)).find((f) => isProgram(f, platform));
    if (found) return found;
  }
  return null;
}

module.exports = { findProgram };
