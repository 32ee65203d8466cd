// A language server that only answers the handshake and writes down what the client says:
// the initialize request's folder, and each opened document's file and language id, one JSON
// line each in the file named by its argument.
'use strict';
const fs = require('fs');

const log = process.argv[2];
const note = (what) => fs.appendFileSync(log, JSON.stringify(what) + '\n');
note({ argv: process.argv.slice(3), cwd: process.cwd() });

let buffer = Buffer.alloc(0);
function send(message) {
  const body = Buffer.from(JSON.stringify({ jsonrpc: '2.0', ...message }));
  process.stdout.write(`Content-Length: ${body.length}\r\n\r\n`);
  process.stdout.write(body);
}

function handle(message) {
  if (message.method === 'initialize') {
    const { rootUri, workspaceFolders } = message.params;
    note({ initialize: { rootUri, workspaceFolders: (workspaceFolders || []).map((f) => f.uri) } });
    send({ id: message.id, result: { capabilities: { textDocumentSync: 1 } } });
  } else if (message.method === 'textDocument/didOpen') {
    const { uri, languageId } = message.params.textDocument;
    note({ didOpen: { uri, languageId } });
  } else if (message.method === 'shutdown') {
    send({ id: message.id, result: null });
  } else if (message.method === 'exit') {
    process.exit(0);
  } else if (message.id !== undefined && message.method) {
    send({ id: message.id, error: { code: -32601, message: 'not here' } });
  }
}

process.stdin.on('data', (chunk) => {
  buffer = Buffer.concat([buffer, chunk]);
  for (;;) {
    const end = buffer.indexOf('\r\n\r\n');
    if (end < 0) return;
    const length = Number(/Content-Length: (\d+)/i.exec(buffer.slice(0, end).toString())[1]);
    if (buffer.length < end + 4 + length) return;
    handle(JSON.parse(buffer.slice(end + 4, end + 4 + length).toString()));
    buffer = buffer.slice(end + 4 + length);
  }
});
process.stdin.on('end', () => process.exit(0));
