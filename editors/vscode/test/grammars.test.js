// The grammar generator: splitting a reader's pattern keeps its meaning, and a change of the
// readers that the grammar does not follow stops the generator with a message naming it.
// Needs the npm packages (NODE_PATH=STAGE/node_modules) for the grammars' regex engine.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const onig = require('vscode-oniguruma');
const { splitPattern, build, buildAll, GrammarError } = require('../tools/grammars');

const REPO = path.resolve(__dirname, '../../..');

const ready = onig.loadWASM(fs.readFileSync(require.resolve('vscode-oniguruma').replace(/main\.js$/, 'onig.wasm')).buffer);

// The groups of the first match of `pattern` in `line`, as text (undefined when unset).
function groups(pattern, line) {
  const scanner = new onig.OnigScanner([pattern]);
  const text = new onig.OnigString(line);
  const m = scanner.findNextMatchSync(text, 0);
  text.dispose();
  scanner.dispose();
  if (!m) return null;
  // An unset group starts past the end of the text.
  return m.captureIndices.map((c) => (c.start > line.length ? undefined : line.slice(c.start, c.end)));
}

test('a split pattern matches what the reader\'s matches, with the same groups', async () => {
  await ready;
  const cases = [
    [String.raw`^\s*@scelta\s*\[(.*)\]\s*#(\w+(?:-\w+)*)`, ['@scelta [Apri [piano] la porta] #città-2 @req x', '@scelta [x]', '  @scelta[x]#1']],
    [String.raw`@modificatore\s*(\w+)\s*(\w+)\s*([-+])?(\d+)`, ['x @modificatore inventario chiave12', '@modificatore personaggio Salute -2', '@modificatore a b']],
    [String.raw`(?i)@input-numero\s*\[(.*?)\].*?\s*@default\s*#(\w+(?:-\w+)*)`,
      ['@INPUT-numero [q] @risultato UGUALE 7 #9 @default #13 @risultato MAGGIORE 7 #11', '@input-numero [q] #1']],
    [String.raw`(?i)@distintivo\s*(\w+)\s*\[(.*)\]\s*([-+]?\d+)\s*(?:\[(.*)\])?`, ['@distintivo a [A] 5 [d]', '@distintivo a [A] -5']],
    [String.raw`(?i)@prova-dadi\s*\[(.*)\]\s*(\w+)\s*(\w+)\s*(\d+)d(\d+)([\+\-]\d+)?\s*(\w+)\s*(\d+)\s*success\s*#(\w+(?:-\w+)*)\s*fail\s*#(\w+(?:-\w+)*)`,
      ['@prova-dadi [s] personaggio D 2D6+1 MAGGIORE 10 SUCCESS #a fail #b', '@prova-dadi [s] p D 2d6 M 10 success #a']],
    [String.raw`(?i)@scelta-acquisto\s*\[(.*)\]\s*#((?>\w+(?:-\w+)*))\s*(\w+)`, ['@scelta-acquisto [c] #14 carta', '@scelta-acquisto [c] #14']],
    [String.raw`^\s*;`, ['  ; x', 'a ; x']],
  ];
  for (const [pattern, lines] of cases) {
    const flags = pattern.startsWith('(?i)') ? '(?i)' : '';
    const split = splitPattern(pattern.slice(flags.length));
    for (const line of lines) {
      const reader = groups(pattern, line);
      const grammar = groups(flags + split.pattern, line);
      if (reader === null) {
        assert.strictEqual(grammar, null, `${pattern} on ${line}`);
        continue;
      }
      assert.strictEqual(grammar[0], reader[0], `${pattern} on ${line}`);
      const kept = split.groups.map((g, i) => (g.orig ? grammar[i + 1] : null)).filter((x) => x !== null);
      assert.deepStrictEqual(kept, reader.slice(1), `${pattern} on ${line}`);
    }
  }
});

test('the pieces outside the reader\'s groups become groups of their own', () => {
  const split = splitPattern(String.raw`@input-numero\s*\[(.*?)\].*?\s*@default\s*#(\w+(?:-\w+)*)`);
  assert.strictEqual(split.pattern, String.raw`(@input-numero)\s*(\[)(.*?)(\])(.*?)\s*(@default)\s*(#)(\w+(?:-\w+)*)`);
  assert.deepStrictEqual(split.groups, [
    { literal: '@input-numero' }, { literal: '[' }, { orig: 1 }, { literal: ']' }, { gap: true },
    { literal: '@default' }, { literal: '#' }, { orig: 2 },
  ]);
});

// A copy of the sources with one file's text changed.
function sourcesWith(file, change) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bivio-grammars-'));
  fs.cpSync(path.join(REPO, 'src'), dir, { recursive: true });
  const target = path.join(dir, file);
  const before = fs.readFileSync(target, 'utf8');
  const after = change(before);
  assert.notStrictEqual(after, before, `the change of ${file} applies`);
  fs.writeFileSync(target, after);
  return dir;
}

test('a reader the grammar does not follow stops the generator, naming what changed', () => {
  const cases = [
    {
      what: 'a group more in a pattern',
      file: 'script/ChoiceParser.cpp',
      change: (s) => s.replace(String.raw`#(\w+(?:-\w+)*))"}`, String.raw`#(\w+(?:-\w+)*)\s*(\w*))"}`),
      says: /ChoiceParser::reChoice has 3 groups, the grammar scopes 2/,
    },
    {
      what: 'the chapter kinds tested in another order',
      file: 'script/ChapterParser.cpp',
      change: (s) => s.replace('&PixParser::rePix', '&CheckpointParser::reKeep').replace('&CheckpointParser::reCheckpoint', '&PixParser::rePix')
        .replace('&CheckpointParser::reKeep', '&CheckpointParser::reCheckpoint'),
      says: /The chapter reader tests its line kinds as[\s\S]*CheckpointParser::reCheckpoint, PixParser::rePix/,
    },
    {
      what: 'a line test more in the description reader',
      file: 'script/MetaParser.cpp',
      change: (s) => s.replace('} else if (H::IsHistory(line)) {', '} else if (H::IsCover(line)) {\n    } else if (H::IsHistory(line)) {'),
      says: /The description reader tests its line kinds as[\s\S]*IsMusic, IsCover, IsHistory/,
    },
    {
      what: 'a pattern gone',
      file: 'script/RankParser.cpp',
      change: (s) => s.replace('RankParser::reRank()', 'RankParser::reRankList()'),
      says: /the reader's pattern RankParser::reRank was not found/,
    },
  ];
  for (const { what, file, change, says } of cases) {
    const dir = sourcesWith(file, change);
    try {
      assert.throws(() => buildAll(dir), (e) => e instanceof GrammarError && says.test(e.message), what);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
});

test('a reader moved to another folder is still found', () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'bivio-grammars-'));
  try {
    fs.cpSync(path.join(REPO, 'src'), dir, { recursive: true });
    fs.mkdirSync(path.join(dir, 'readers', 'chapter'), { recursive: true });
    fs.renameSync(path.join(dir, 'script', 'ChoiceParser.cpp'), path.join(dir, 'readers', 'chapter', 'ChoiceParser.cpp'));
    const moved = buildAll(dir);
    const here = buildAll(path.join(REPO, 'src'));
    assert.deepStrictEqual(moved, here);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});

test('the Neovim syntax knows every keyword of the readers', () => {
  const { keywords } = build(path.join(REPO, 'src'));
  assert.deepStrictEqual(Object.keys(keywords).sort(), ['source.bivio.capitolo', 'source.bivio.meta', 'source.bivio.personaggi']);
  for (const [scope, words] of Object.entries(keywords)) {
    const file = path.join(REPO, 'editors/nvim/syntax', `bivio-${scope.split('.').pop()}.vim`);
    const syntax = fs.readFileSync(file, 'utf8');
    assert.ok(words.length > 0);
    for (const word of words) {
      // The syntax files list the keywords in alternations: \%(fineDelFile\|inventario\|…\).
      const listed = new RegExp(`[(|]${word.slice(1).replace(/[-]/g, '\\$&')}\\\\`);
      assert.ok(listed.test(syntax), `${path.basename(file)} colours ${word}`);
    }
  }
});
