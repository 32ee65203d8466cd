// The bivio extension: the three book files' languages and grammars (package.json) and the
// client of the language server that the bivio program serves as `bivio lsp` over stdio.
'use strict';

const path = require('path');
const vscode = require('vscode');
const { LanguageClient } = require('vscode-languageclient/node');
const { findProgram } = require('./program');
const manifest = require('./package.json');

const LANGUAGES = manifest.contributes.languages.map((l) => l.id);
const BOOK_FILES = '**/{Capitolo,Meta,Personaggi}.txt';

let client;
let output;

// The book's folder: the server reads the three files side by side there.
function bookFolder() {
  const folders = vscode.workspace.workspaceFolders;
  if (folders && folders.length) return folders[0].uri.fsPath;
  const editor = vscode.window.activeTextEditor;
  if (editor && editor.document.uri.scheme === 'file') return path.dirname(editor.document.uri.fsPath);
  return undefined;
}

async function tellMissing(setting) {
  const named = setting.includes('/') || setting.includes('\\')
    ? `"${setting}" is not a program`
    : `the program "${setting}" was not found on PATH`;
  const choice = await vscode.window.showErrorMessage(
    `bivio: ${named}, so the book is highlighted but not checked. ` +
      'Install bivio, or set "bivio.path" to the program.',
    'Open Settings');
  if (choice === 'Open Settings') await vscode.commands.executeCommand('workbench.action.openSettings', 'bivio.path');
}

async function start() {
  const setting = vscode.workspace.getConfiguration('bivio').get('path') || 'bivio';
  const folder = bookFolder();
  const program = findProgram(setting, { folder });
  if (!program) {
    output.appendLine(`bivio: no program for bivio.path "${setting}"`);
    // Not awaited: the message stays until the user closes it, and activation goes on.
    tellMissing(setting);
    return;
  }
  const serverOptions = { command: program, args: ['lsp'], options: { cwd: folder } };
  const clientOptions = {
    documentSelector: LANGUAGES.map((language) => ({ scheme: 'file', language })),
    synchronize: { fileEvents: vscode.workspace.createFileSystemWatcher(BOOK_FILES) },
    outputChannel: output,
  };
  client = new LanguageClient('bivio', 'bivio', serverOptions, clientOptions);
  try {
    await client.start();
  } catch (e) {
    const failed = client;
    client = undefined;
    const why = e && e.message ? e.message : String(e);
    output.appendLine(`bivio: ${program} lsp did not start: ${why}`);
    vscode.window.showErrorMessage(`bivio: "${program} lsp" did not start (${why}). The bivio output has the details.`);
    await failed.dispose().catch(() => {});
  }
}

async function stop() {
  if (!client) return;
  const running = client;
  client = undefined;
  await running.stop().catch(() => {});
}

async function restart() {
  await stop();
  await start();
}

async function activate(context) {
  output = vscode.window.createOutputChannel('bivio');
  context.subscriptions.push(
    output,
    vscode.commands.registerCommand('bivio.restartServer', restart),
    vscode.workspace.onDidChangeConfiguration((e) => {
      if (e.affectsConfiguration('bivio.path')) restart();
    }),
  );
  await start();
}

function deactivate() {
  return stop();
}

module.exports = { activate, deactivate };
