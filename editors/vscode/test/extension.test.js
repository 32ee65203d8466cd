// The client's side of the contract with `bivio lsp`: which program it starts, with which
// arguments, from which folder, for which languages, and what the user is told when the
// program is missing. VS Code and the client library are stand-ins that record the calls.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const Module = require('module');
const { findProgram } = require('../program');

const manifest = require('../package.json');

const temporary = [];
function tempDir() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bivio-vscode-'));
  temporary.push(dir);
  return dir;
}
test.after(() => temporary.forEach((dir) => fs.rmSync(dir, { recursive: true, force: true })));

function program(file, mode = 0o755) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, '#!/bin/sh\n');
  fs.chmodSync(file, mode);
  return file;
}

// Loads extension.js against a recording VS Code.
function loadExtension({ settings = {}, folder, answer, startError } = {}) {
  const seen = { clients: [], errors: [], executed: [], commands: {}, onConfiguration: null };
  const vscode = {
    workspace: {
      workspaceFolders: folder ? [{ uri: { fsPath: folder } }] : undefined,
      getConfiguration: (section) => ({ get: (key) => settings[`${section}.${key}`] }),
      createFileSystemWatcher: (glob) => ({ glob, dispose() {} }),
      onDidChangeConfiguration: (fn) => {
        seen.onConfiguration = fn;
        return { dispose() {} };
      },
    },
    window: {
      activeTextEditor: undefined,
      createOutputChannel: () => ({ appendLine() {}, dispose() {} }),
      showErrorMessage: async (text) => {
        seen.errors.push(text);
        return answer;
      },
    },
    commands: {
      registerCommand: (id, fn) => {
        seen.commands[id] = fn;
        return { dispose() {} };
      },
      executeCommand: async (...args) => {
        seen.executed.push(args);
      },
    },
  };
  class LanguageClient {
    constructor(id, name, serverOptions, clientOptions) {
      Object.assign(this, { id, name, serverOptions, clientOptions, state: 'new' });
      seen.clients.push(this);
    }
    async start() {
      if (startError) throw startError;
      this.state = 'running';
    }
    async stop() {
      this.state = 'stopped';
    }
    async dispose() {
      this.state = 'disposed';
    }
  }
  const load = Module._load;
  Module._load = function (request, ...rest) {
    if (request === 'vscode') return vscode;
    if (request === 'vscode-languageclient/node') return { LanguageClient };
    return load.call(this, request, ...rest);
  };
  try {
    delete require.cache[require.resolve('../extension.js')];
    const extension = require('../extension.js');
    return { extension, seen, context: { subscriptions: [] } };
  } finally {
    Module._load = load;
  }
}

// Runs `fn` with PATH set to `dirs` only.
async function withPath(dirs, fn) {
  const saved = process.env.PATH;
  process.env.PATH = dirs.join(path.delimiter);
  try {
    return await fn();
  } finally {
    process.env.PATH = saved;
  }
}

const settle = () => new Promise((resolve) => setImmediate(resolve));

test('starts "bivio lsp" over stdio from PATH, in the book folder, for the three languages', async () => {
  const root = tempDir();
  const bin = path.join(root, 'bin');
  const bivio = program(path.join(bin, 'bivio'));
  const book = path.join(root, 'Book');
  fs.mkdirSync(book);
  const { extension, seen, context } = loadExtension({ folder: book });
  await withPath([bin], () => extension.activate(context));

  assert.strictEqual(seen.clients.length, 1);
  const [client] = seen.clients;
  assert.strictEqual(client.id, 'bivio');
  // No transport named: the client would add "--stdio" to the arguments.
  assert.deepStrictEqual(client.serverOptions, { command: bivio, args: ['lsp'], options: { cwd: book } });
  assert.deepStrictEqual(client.clientOptions.documentSelector, [
    { scheme: 'file', language: 'bivio-capitolo' },
    { scheme: 'file', language: 'bivio-meta' },
    { scheme: 'file', language: 'bivio-personaggi' },
  ]);
  assert.deepStrictEqual(manifest.contributes.languages.map((l) => l.filenames), [['Capitolo.txt'], ['Meta.txt'], ['Personaggi.txt']]);
  assert.strictEqual(client.clientOptions.synchronize.fileEvents.glob, '**/{Capitolo,Meta,Personaggi}.txt');
  assert.strictEqual(client.state, 'running');
  assert.deepStrictEqual(seen.errors, []);
  assert.ok(seen.commands['bivio.restartServer']);
  await extension.deactivate();
  assert.strictEqual(client.state, 'stopped');
});

test('a relative bivio.path is the book folder\'s program', async () => {
  const book = tempDir();
  const bivio = program(path.join(book, 'tools', 'bivio'));
  const { extension, seen, context } = loadExtension({ folder: book, settings: { 'bivio.path': 'tools/bivio' } });
  await withPath([], () => extension.activate(context));
  assert.strictEqual(seen.clients[0].serverOptions.command, bivio);
});

test('without the program the user is told, and can open the setting', async () => {
  const root = tempDir();
  const notRunnable = program(path.join(root, 'bivio-copy'), 0o644);
  const cases = [
    { setting: undefined, says: 'the program "bivio" was not found on PATH' },
    { setting: notRunnable, says: `"${notRunnable}" is not a program` },
  ];
  for (const { setting, says } of cases) {
    const { extension, seen, context } = loadExtension({
      folder: root, settings: { 'bivio.path': setting }, answer: 'Open Settings',
    });
    await withPath([path.join(root, 'empty')], () => extension.activate(context));
    await settle();
    assert.strictEqual(seen.clients.length, 0);
    assert.strictEqual(seen.errors.length, 1);
    assert.ok(seen.errors[0].includes(says), seen.errors[0]);
    assert.ok(seen.errors[0].includes('"bivio.path"'), seen.errors[0]);
    assert.deepStrictEqual(seen.executed, [['workbench.action.openSettings', 'bivio.path']]);
  }
});

test('a server that does not start is reported', async () => {
  const bin = tempDir();
  program(path.join(bin, 'bivio'));
  const { extension, seen, context } = loadExtension({ folder: bin, startError: new Error('exited with code 2') });
  await withPath([bin], () => extension.activate(context));
  assert.strictEqual(seen.errors.length, 1);
  assert.match(seen.errors[0], /lsp" did not start \(exited with code 2\)/);
  assert.strictEqual(seen.clients[0].state, 'disposed');
});

test('changing bivio.path starts the server again with the new program', async () => {
  const root = tempDir();
  const first = program(path.join(root, 'a', 'bivio'));
  const second = program(path.join(root, 'b', 'bivio'));
  const settings = { 'bivio.path': first };
  const { extension, seen, context } = loadExtension({ folder: root, settings });
  await extension.activate(context);
  settings['bivio.path'] = second;
  await seen.onConfiguration({ affectsConfiguration: (key) => key === 'bivio.path' });
  await settle();
  assert.deepStrictEqual(seen.clients.map((c) => [c.serverOptions.command, c.state]), [[first, 'stopped'], [second, 'running']]);
});

test('findProgram looks a name up on PATH as a shell does', () => {
  const root = tempDir();
  const a = path.join(root, 'a');
  const b = path.join(root, 'b');
  program(path.join(a, 'bivio'), 0o644); // not executable: skipped
  fs.mkdirSync(path.join(b, 'bivio'), { recursive: true }); // a folder: skipped
  const c = path.join(root, 'c');
  const found = program(path.join(c, 'bivio'));
  program(path.join(root, 'd', 'bivio'));
  const env = { PATH: [a, '', b, c, path.join(root, 'd')].join(path.delimiter) };
  assert.strictEqual(findProgram('bivio', { env, platform: 'linux' }), found);
  assert.strictEqual(findProgram('', { env, platform: 'linux' }), found);
  assert.strictEqual(findProgram('bivio-other', { env, platform: 'linux' }), null);
  assert.strictEqual(findProgram(found, { env: {}, platform: 'linux' }), found);
  assert.strictEqual(findProgram('c/bivio', { env: {}, platform: 'linux', folder: root }), found);
  assert.strictEqual(findProgram('~/surely-not-here/bivio', { env, platform: 'linux' }), null);
});
