#!/usr/bin/env node
// Writes the TextMate grammars of the three book files from the program's own readers.
//
// Every line kind is scoped with the reader's own pattern, read out of the C++ sources (the
// reader classes' `re…` patterns and their case flags), and the kinds are tried in the order
// the reader tests them (the chapter reader's table of kinds, the other two readers' loops).
// So a line is highlighted as what the program reads it as: a choice without a label is
// paragraph text, "@Scelta" is no command, an unknown word where an entity type or a rule
// stands is marked. What is written here is only how each pattern's groups are scoped.
//
//   node tools/grammars.js            writes syntaxes/*.tmLanguage.json
//   node tools/grammars.js --check    fails when the committed grammars are not up to date
//   --src DIR                         the sources to read (default: the repository's src/)
'use strict';

const fs = require('fs');
const path = require('path');

const EXTENSION_DIR = path.resolve(__dirname, '..');
const REPO_DIR = path.resolve(EXTENSION_DIR, '../..');
const HOW_TO_UPDATE = 'edit editors/vscode/tools/grammars.js and run it';

class GrammarError extends Error {}

// ---- Reading the C++ sources ---------------------------------------------------------

function loadSources(dir) {
  const files = [];
  const walk = (d) => {
    for (const entry of fs.readdirSync(d, { withFileTypes: true })) {
      const p = path.join(d, entry.name);
      if (entry.isDirectory()) walk(p);
      else if (/\.(h|hpp|cpp|cc)$/.test(entry.name)) files.push({ file: p, text: fs.readFileSync(p, 'utf8') });
    }
  };
  walk(dir);
  if (files.length === 0) throw new GrammarError(`no C++ sources under ${dir}`);
  return files;
}

// The tokens of a C++ call's arguments, from the bracket at `open` to its partner.
function readArguments(text, open) {
  const closing = { '(': ')', '{': '}' }[text[open]];
  const args = [[]];
  let depth = 0;
  let i = open + 1;
  while (i < text.length) {
    const rest = text.slice(i, i + 4096);
    let m;
    if ((m = /^\s+/.exec(rest)) || (m = /^\/\/[^\n]*/.exec(rest)) || (m = /^\/\*[\s\S]*?\*\//.exec(rest))) {
      i += m[0].length;
    } else if ((m = /^R"([^(\s]*)\(/.exec(rest))) {
      const end = text.indexOf(`)${m[1]}"`, i + m[0].length);
      if (end < 0) throw new GrammarError('unterminated raw string');
      args[args.length - 1].push({ str: text.slice(i + m[0].length, end) });
      i = end + m[1].length + 2;
    } else if ((m = /^"((?:[^"\\\n]|\\.)*)"/.exec(rest))) {
      args[args.length - 1].push({ str: unescapeCpp(m[1]) });
      i += m[0].length;
    } else if ((m = /^[A-Za-z_][\w]*(?:::[A-Za-z_]\w*)*/.exec(rest))) {
      args[args.length - 1].push({ id: m[0] });
      i += m[0].length;
    } else {
      const c = text[i];
      if (depth === 0 && c === closing) return args;
      if ('({['.includes(c)) depth++;
      else if (')}]'.includes(c)) depth--;
      if (depth === 0 && c === ',') args.push([]);
      else args[args.length - 1].push({ op: c });
      i++;
    }
  }
  throw new GrammarError('unterminated call');
}

function unescapeCpp(s) {
  return s.replace(/\\(.)/g, (_, c) => ({ n: '\n', t: '\t', '\\': '\\', '"': '"', "'": "'" })[c] ?? c);
}

class Sources {
  constructor(dir) {
    this.dir = dir;
    this.files = loadSources(dir);
  }

  where(what) {
    return `${what} (looked for in ${path.relative(REPO_DIR, this.dir) || this.dir})`;
  }

  // The pattern text and case flag of a reader's `re…`, defined as a class-wide constant
  // (`const Regex C::reX{…}`) or returned by an accessor holding it (`const Regex& C::reX()`).
  pattern(cls, field) {
    const definition = new RegExp(`\\bRegex\\s*(&\\s*)?${cls}::${field}\\b\\s*(\\(\\s*\\)\\s*(?:const\\s*)?)?([({])`);
    for (const { text } of this.files) {
      const m = definition.exec(text);
      if (!m) continue;
      let open = m.index + m[0].length - 1;
      if (m[2]) {
        // An accessor: the first Regex built in its body.
        const body = /\bRegex\s+\w+\s*([({])/g;
        body.lastIndex = open;
        const inner = body.exec(text);
        if (!inner) throw new GrammarError(this.where(`${cls}::${field}() builds no Regex`));
        open = inner.index + inner[0].length - 1;
      }
      const args = readArguments(text, open);
      const source = this.evaluate(args[0], `${cls}::${field}`);
      const caseless = args.slice(1).some((a) => a.some((t) => t.id && /IgnoreCase$/.test(t.id)));
      return { source, caseless, name: `${cls}::${field}` };
    }
    throw new GrammarError(this.where(`the reader's pattern ${cls}::${field} was not found`));
  }

  // A string expression: literals joined with "+", with named constants and std::string(…).
  evaluate(tokens, what) {
    let out = '';
    for (const t of tokens) {
      if (t.str !== undefined) out += t.str;
      else if (t.id === 'std::string' || t.id === 'std::string_view') continue;
      else if (t.id) out += this.constant(t.id, what);
      else if (!'+()'.includes(t.op)) throw new GrammarError(`${what}: cannot read "${t.op}" in the pattern`);
    }
    if (!out) throw new GrammarError(`${what}: empty pattern`);
    return out;
  }

  constant(id, what) {
    const name = id.split('::').pop();
    const values = new Set();
    const re = new RegExp(`\\b${name}\\s*=\\s*"((?:[^"\\\\\\n]|\\\\.)*)"`, 'g');
    for (const { text } of this.files) for (const m of text.matchAll(re)) values.add(unescapeCpp(m[1]));
    if (values.size !== 1) throw new GrammarError(`${what}: the constant ${id} has ${values.size} definitions`);
    return [...values][0];
  }

  enumMembers(name) {
    const re = new RegExp(`\\benum\\s+class\\s+${name}\\s*(?::\\s*[\\w:]+\\s*)?\\{([^}]*)\\}`);
    for (const { text } of this.files) {
      const m = re.exec(text);
      if (m) return m[1].split(',').map((s) => s.replace(/=.*/s, '').trim()).filter(Boolean);
    }
    throw new GrammarError(this.where(`enum class ${name} was not found`));
  }

  // The `&Class::field` rows of the chapter reader's table of line kinds, in testing order.
  chapterKindOrder() {
    for (const { text } of this.files) {
      const start = text.search(/\bkinds\s*\{\{/);
      if (start < 0 || !/\bKindRow\b/.test(text)) continue;
      const end = text.indexOf('}};', start);
      return [...text.slice(start, end).matchAll(/&(\w+)::(\w+)/g)].map((m) => `${m[1]}::${m[2]}`);
    }
    throw new GrammarError(this.where("the chapter reader's table of kinds (kinds{{…}} of KindRow) was not found"));
  }

  // The line tests a reader's loop makes through its facade (`Helper::IsX(` or `H::IsX(`),
  // in order, from the file that defines `Reader::Parse`.
  loopOrder(reader, helper) {
    for (const { text } of this.files) {
      if (!new RegExp(`\\b${reader}::Parse\\s*\\(`).test(text) || !text.includes(helper)) continue;
      const calls = [...text.matchAll(new RegExp(`\\b(?:H|${helper})::(Is\\w+)\\s*\\(`, 'g'))].map((m) => m[1]);
      if (calls.length) return [...new Set(calls)];
    }
    throw new GrammarError(this.where(`the loop of ${reader}::Parse (its ${helper}::Is… tests) was not found`));
  }
}

// ---- Splitting a pattern into scoped pieces -----------------------------------------------

// Rewrites a reader's pattern so that each literal piece outside its groups ("@scelta", "[",
// "]", "#", "success" …) and each bare ".*" gap becomes a group of its own, which the grammar
// can scope; the reader's groups keep their order. Matching is unchanged.
// Gives the new pattern and, for each of its groups in order, what it holds:
// {orig: n} (the reader's group n), {literal: text} or {gap: true}.
function splitPattern(pattern) {
  let i = 0;
  let out = '';
  const groups = [];
  let origCount = 0;
  const peekQuantifier = () => {
    const m = /^(?:[?*+]|\{\d+(?:,\d*)?\})[?+]?/.exec(pattern.slice(i));
    return m ? m[0] : '';
  };
  const takeQuantifier = () => {
    const q = peekQuantifier();
    i += q.length;
    return q;
  };
  const copyClass = () => {
    const start = i;
    i++;
    if (pattern[i] === '^') i++;
    if (pattern[i] === ']') i++;
    while (i < pattern.length && pattern[i] !== ']') i += pattern[i] === '\\' ? 2 : 1;
    i++;
    return pattern.slice(start, i);
  };
  // The body of a reader's group, copied as written (its own groups are counted).
  const copyGroupBody = () => {
    let depth = 0;
    while (i < pattern.length) {
      const c = pattern[i];
      if (c === '\\') {
        out += pattern.slice(i, i + 2);
        i += 2;
      } else if (c === '[') {
        out += copyClass();
      } else if (c === '(') {
        if (pattern[i + 1] !== '?') {
          origCount++;
          groups.push({ orig: origCount });
        }
        depth++;
        out += c;
        i++;
      } else if (c === ')') {
        if (depth === 0) return;
        depth--;
        out += c;
        i++;
      } else {
        out += c;
        i++;
      }
    }
    throw new GrammarError(`unbalanced group in ${pattern}`);
  };
  const sequence = (inGroup) => {
    let run = '';
    let runText = '';
    const flush = () => {
      if (!run) return;
      groups.push({ literal: runText });
      out += `(${run})`;
      run = runText = '';
    };
    const literal = (raw, ch) => {
      if (peekQuantifier()) {
        flush();
        out += raw + takeQuantifier();
      } else {
        run += raw;
        runText += ch;
      }
    };
    while (i < pattern.length) {
      const c = pattern[i];
      if (c === ')') {
        if (!inGroup) throw new GrammarError(`unbalanced ")" in ${pattern}`);
        flush();
        return;
      }
      if (c === '|') {
        flush();
        out += c;
        i++;
      } else if (c === '(') {
        flush();
        if (pattern.startsWith('(?:', i) || pattern.startsWith('(?>', i)) {
          out += pattern.slice(i, i + 3);
          i += 3;
          sequence(true);
          out += ')';
          i++;
          out += takeQuantifier();
        } else if (pattern[i + 1] === '?') {
          throw new GrammarError(`unsupported group "${pattern.slice(i, i + 3)}" in ${pattern}`);
        } else {
          origCount++;
          groups.push({ orig: origCount });
          out += '(';
          i++;
          copyGroupBody();
          out += ')';
          i++;
          out += takeQuantifier();
        }
      } else if (c === '\\') {
        const e = pattern.slice(i, i + 2);
        i += 2;
        if (/[A-Za-z0-9]/.test(e[1])) {
          flush();
          out += e + takeQuantifier();
        } else {
          literal(e, e[1]);
        }
      } else if (c === '[') {
        flush();
        out += copyClass() + takeQuantifier();
      } else if (c === '.') {
        flush();
        i++;
        const q = takeQuantifier();
        if (q === '*' || q === '*?') {
          groups.push({ gap: true });
          out += `(.${q})`;
        } else {
          out += '.' + q;
        }
      } else if (c === '^' || c === '$') {
        flush();
        out += c;
        i++;
      } else if ('*+?{}'.includes(c)) {
        throw new GrammarError(`unexpected "${c}" in ${pattern}`);
      } else {
        i++;
        literal(c, c);
      }
    }
    if (inGroup) throw new GrammarError(`unbalanced "(" in ${pattern}`);
    flush();
  };
  sequence(false);
  return { pattern: out, groups, origCount };
}

// ---- What the grammars are made of ----------------------------------------------------

const MARKUP = { include: '#markup' };

// How each group of a reader's pattern is scoped, by what it holds.
function roleCaptures(enums) {
  const oneOf = (members, valid, invalid) => ({
    patterns: [
      { match: `(?i:${members.join('|')})$`, name: valid },
      { match: '.+', name: invalid },
    ],
  });
  return {
    text: { name: 'string.unquoted.text.bivio', patterns: [MARKUP] },
    label: { name: 'entity.name.section.label.bivio' },
    target: { name: 'constant.other.reference.label.bivio' },
    entity: oneOf(enums.EntityType, 'support.type.entity.bivio', 'invalid.illegal.entity.bivio'),
    rule: oneOf(enums.Rule, 'keyword.operator.comparison.bivio', 'invalid.illegal.rule.bivio'),
    position: oneOf(enums.PixPos, 'support.constant.position.bivio', 'invalid.illegal.position.bivio'),
    inventoryCommand: oneOf(enums.InventoryCommand, 'support.constant.inventory-command.bivio',
      'invalid.illegal.inventory-command.bivio'),
    property: { name: 'variable.other.property.bivio' },
    picture: { name: 'string.unquoted.picture.bivio' },
    character: { name: 'variable.other.character.bivio' },
    characterDefinition: { name: 'entity.name.type.character.bivio' },
    badge: { name: 'variable.other.badge.bivio' },
    item: { name: 'variable.other.item.bivio' },
    sign: { name: 'keyword.operator.arithmetic.bivio' },
    integer: { name: 'constant.numeric.integer.bivio' },
    decimal: { name: 'constant.numeric.decimal.bivio' },
    answer: { name: 'string.unquoted.answer.bivio' },
    outcome: { name: 'support.constant.outcome.bivio' },
    rank: { name: 'keyword.other.rank.bivio' },
    // The statistic's rank flag counts only written in lower case, though any case matches.
    lowerCaseRank: {
      patterns: [
        { match: 'rank$', name: 'keyword.other.rank.bivio' },
        { match: '.+', name: 'invalid.illegal.rank.bivio' },
      ],
    },
    bioField: { name: 'support.type.property-name.bio.bivio' },
    value: { name: 'string.unquoted.value.bivio' },
    ignored: { name: 'comment.line.ignored.bivio' },
  };
}

function literalScope(text, overrides) {
  if (overrides && overrides[text]) return overrides[text];
  if (text.startsWith('@')) return `keyword.control.${text.slice(1).toLowerCase()}.bivio`;
  if (text === '[') return 'punctuation.definition.string.begin.bivio';
  if (text === ']') return 'punctuation.definition.string.end.bivio';
  if (text === '#') return 'punctuation.definition.label.bivio';
  if (text === ';') return 'punctuation.definition.comment.bivio';
  if (/^\w+$/.test(text)) return `keyword.other.${text.toLowerCase()}.bivio`;
  throw new GrammarError(`no scope for the literal "${text}"`);
}

// The chapter's line kinds in the reader's order, with what each group of its pattern holds.
// `parts` are the patterns the reader looks for anywhere else in a line of that kind.
const CHAPTER = [
  { id: 'comment', re: ['CommentParser', 'reComment'], groups: [], name: 'comment.line.semicolon.bivio', bare: true },
  { id: 'end-of-file', re: ['EndOfFileParser', 'reEnd'], groups: [] },
  // The rest of a label line is not read.
  { id: 'label', re: ['LabelParser', 'reLabel'], groups: ['label'], restIgnored: true },
  { id: 'inventory-command', re: ['InventoryCommandParser', 'reInventoryCommand'], groups: ['inventoryCommand'] },
  { id: 'character-set', re: ['PageCharacterParserSet', 'reCharacterSet'], groups: ['character'] },
  { id: 'character-remove', re: ['PageCharacterParserRemove', 'reCharacterRemove'], groups: [] },
  { id: 'character-show', re: ['PageCharacterParserShow', 'reCharacterShow'], groups: [] },
  { id: 'character-hide', re: ['PageCharacterParserHide', 'reCharacterHide'], groups: [] },
  { id: 'choice', re: ['ChoiceParser', 'reChoice'], groups: ['text', 'target'], parts: ['requirement', 'after-choice'] },
  {
    id: 'timed-choice', re: ['TimedChoiceParser', 'reTimedChoice'], groups: ['text', 'target', 'decimal'],
    parts: ['requirement', 'after-choice'],
  },
  { id: 'buy-choice', re: ['BuyChoiceParser', 'reBuyChoice'], groups: ['text', 'target', 'item'] },
  {
    id: 'modifier', re: ['ModifierParser', 'reModifier'], groups: ['entity', 'property', 'sign', 'integer'],
    parts: ['after-modifier'],
  },
  { id: 'pix', re: ['PixParser', 'rePix'], groups: ['position', 'picture'] },
  { id: 'checkpoint', re: ['CheckpointParser', 'reCheckpoint'], groups: [] },
  { id: 'input-number', re: ['InputRequestNumberParser', 'reInput'], groups: ['text', 'target'], parts: ['number-result'] },
  { id: 'input-text', re: ['InputRequestTextParser', 'reInput'], groups: ['text', 'target'], parts: ['text-result'] },
  {
    id: 'dice', re: ['MinigameDiceParser', 'reDice'],
    groups: ['text', 'entity', 'property', 'integer', 'integer', 'integer', 'rule', 'integer', 'target', 'target'],
    literals: { d: 'keyword.operator.dice.bivio' },
  },
  { id: 'badge', re: ['BadgeParser', 'reBadge'], groups: ['badge', 'text', 'integer', 'text'] },
  { id: 'ending', re: ['EndOfTheStoryParser', 'reEndOfTheStory'], groups: ['text', 'outcome', 'rank', 'integer'] },
];

const CHAPTER_PARTS = {
  requirement: { re: ['ChoiceParser', 'reReq'], groups: ['entity', 'property', 'rule', 'integer'] },
  'after-choice': { re: ['ChoiceParser', 'reOnChoice'], groups: ['entity', 'property', 'sign', 'integer'] },
  'after-modifier': { re: ['ModifierParser', 'reOnModified'], groups: ['entity', 'property', 'rule', 'integer', 'target'] },
  'number-result': { re: ['InputRequestNumberParser', 'reResult'], groups: ['rule', 'integer', 'target'] },
  'text-result': { re: ['InputRequestTextParser', 'reResult'], groups: ['rule', 'answer', 'target'] },
};

const META = [
  { id: 'comment', test: 'IsComment', re: ['CommentParser', 'reComment'], groups: [], name: 'comment.line.semicolon.bivio', bare: true },
  { id: 'title', test: 'IsTitle', re: ['TitleParser', 'reTitle'], groups: ['text'] },
  { id: 'author', test: 'IsAuthor', re: ['AuthorParser', 'reAuthor'], groups: ['text'] },
  { id: 'illustrator', test: 'IsGraphic', re: ['GraphicParser', 'reGraphic'], groups: ['text'] },
  { id: 'music', test: 'IsMusic', re: ['MusicParser', 'reGraphic'], groups: ['text'] },
  { id: 'history', test: 'IsHistory', re: ['HistoryParser', 'reHistory'], groups: [] },
  { id: 'rank', test: 'IsRank', re: ['RankParser', 'reRank'], groups: ['text', 'integer'] },
  { id: 'inventory', test: 'IsInventoryItem', re: ['InventoryParser', 'reInventory'], groups: ['item', 'integer'] },
];

const CHARACTERS = [
  { id: 'comment', test: 'IsComment', re: ['CommentParser', 'reComment'], groups: [], name: 'comment.line.semicolon.bivio', bare: true },
  { id: 'character-start', test: 'IsCharStart', re: ['StartParser', 'reCharStart'], groups: ['characterDefinition'] },
  { id: 'bio', test: 'IsCharBio', re: ['BioParser', 'reCharBio'], groups: ['bioField', 'value'] },
  // The story's lines are read as written, up to the line that ends it: no comments there.
  {
    id: 'story', test: 'IsCharBioHistoryStart', re: ['BioHistoryParser', 'reCharBioHistoryStart'], groups: [],
    endRe: ['BioHistoryParser', 'reCharBioHistoryEnd'], endGroups: [],
  },
  { id: 'statistic', test: 'IsCharStat', re: ['CharacteristicParser', 'reCharStat'], groups: ['property', 'integer', 'lowerCaseRank'] },
  { id: 'character-end', test: 'IsCharEnd', re: ['EndParser', 'reCharEnd'], groups: ['character'] },
];

// The renderer's markup (<b>, <i>, <size=N>, <size=N%>, <color=…>, <sprite name=…>, <br>,
// <link=…> and the closing tags, names in any case); anything else between "<" and ">" is
// shown as written, so it is left as text.
function markupRule() {
  const tag = (match, captures) => ({ name: 'meta.tag.inline.bivio', match, captures });
  const open = { name: 'punctuation.definition.tag.begin.bivio' };
  const close = { name: 'punctuation.definition.tag.end.bivio' };
  const name = { name: 'entity.name.tag.bivio' };
  const attr = { name: 'entity.other.attribute-name.bivio' };
  const eq = { name: 'punctuation.separator.key-value.bivio' };
  const quote = { name: 'punctuation.definition.string.bivio' };
  return {
    patterns: [
      tag('(?i)(<)(/?)(b|i)(>)', { 1: open, 2: open, 3: name, 4: close }),
      tag('(?i)(<)(/)(size|color|link)(>)', { 1: open, 2: open, 3: name, 4: close }),
      tag('(?i)(<)(br)(\\s?/)?(>)', { 1: open, 2: name, 3: close, 4: close }),
      tag('(?i)(<)(size)(=)(["\']?)((?:\\d+(?:\\.\\d*)?|\\.\\d+)%?)(\\4)(>)',
        { 1: open, 2: name, 3: eq, 4: quote, 5: { name: 'constant.numeric.size.bivio' }, 6: quote, 7: close }),
      tag('(?i)(<)(color)(=)(["\']?)(#(?:[0-9a-f]{8}|[0-9a-f]{6}|[0-9a-f]{3,4}))(\\4)(>)',
        { 1: open, 2: name, 3: eq, 4: quote, 5: { name: 'constant.other.color.rgb-value.hex.bivio' }, 6: quote, 7: close }),
      tag('(?i)(<)(color)(=)(["\']?)([a-z]+)(\\4)(>)',
        { 1: open, 2: name, 3: eq, 4: quote, 5: { name: 'support.constant.color.bivio' }, 6: quote, 7: close }),
      tag('(?i)(<)(link)(=)([^<>]+)(>)', { 1: open, 2: name, 3: eq, 4: { name: 'string.unquoted.link.bivio' }, 5: close }),
      tag('(?i)(<)(sprite)((?:\\s+(?!name=)[^\\s<>]+)*)\\s+(name)(=)(["\']?)([^\\s<>"\']+)(\\6)([^<>]*)(>)', {
        1: open, 2: name, 3: attr, 4: attr, 5: eq, 6: quote, 7: { name: 'string.unquoted.sprite.bivio' }, 8: quote,
        9: attr, 10: close,
      }),
    ],
  };
}

// ---- Building one grammar ---------------------------------------------------------------

const escapeRegex = (s) => s.replace(/[\\^$.*+?()[\]{}|]/g, '\\$&');

class GrammarBuilder {
  constructor(sources, roles) {
    this.sources = sources;
    this.roles = roles;
    this.keywords = new Map(); // "@word" → caseless, over the file's patterns
  }

  read(re, groups) {
    const p = this.sources.pattern(...re);
    const split = splitPattern(p.source);
    if (split.origCount !== groups.length) {
      throw new GrammarError(`${p.name} has ${split.origCount} groups, the grammar scopes ${groups.length}: ` +
        `the reader changed, ${HOW_TO_UPDATE}`);
    }
    for (const g of split.groups) {
      if (g.literal && g.literal.startsWith('@')) {
        const word = g.literal;
        this.keywords.set(word, (this.keywords.get(word) ?? false) || p.caseless);
      }
    }
    return { ...p, split, groups };
  }

  // The pattern as a TextMate match with its captures; `extra` scopes the gaps.
  capture(read, { literals, gap, prefix = [], suffix = [] } = {}) {
    const captures = {};
    const all = [...prefix, ...read.split.groups, ...suffix];
    all.forEach((g, index) => {
      let c;
      if (g.role) c = this.roles[g.role];
      else if (g.literal !== undefined) c = { name: literalScope(g.literal, literals) };
      else if (g.gap) c = gap || this.roles.ignored;
      else c = read.groups[g.orig - 1] && this.roles[read.groups[g.orig - 1]];
      if (g.orig && read.groups[g.orig - 1] && !this.roles[read.groups[g.orig - 1]]) {
        throw new GrammarError(`unknown role ${read.groups[g.orig - 1]}`);
      }
      if (c) captures[index + 1] = c;
    });
    return captures;
  }

  flags(read) {
    return read.caseless ? '(?i)' : '';
  }

  // Zero-width test at the start of a line: the reader's pattern matches this line.
  lookahead(read) {
    const body = read.caseless ? `(?i:${read.source.replace(/^\^/, '')})` : read.source.replace(/^\^/, '');
    return read.source.startsWith('^') ? `^(?=${body})` : `^(?=.*?${body})`;
  }

  // Any other "@word" on a line: one the file knows but that is not read where it stands,
  // or one it does not know at all.
  strays(knownScope) {
    const words = [...this.keywords.entries()].sort((a, b) => b[0].length - a[0].length || (a[0] < b[0] ? -1 : 1));
    const alternation = words.map(([w, caseless]) => (caseless ? `(?i:${escapeRegex(w)})` : escapeRegex(w))).join('|');
    return {
      patterns: [
        { match: `(?<![\\w.@])(?:${alternation})(?![\\w-])`, name: knownScope },
        { match: '(?<![\\w.@])@[\\w-]+', name: 'invalid.illegal.unknown-keyword.bivio' },
      ],
    };
  }

  // One line kind: from the start of a line whose first matching kind this is, to its end.
  lineRule(kind, read, partIncludes) {
    const own = { match: this.flags(read) + read.split.pattern, captures: this.capture(read, {
      literals: kind.literals,
      gap: { patterns: [...partIncludes, { include: '#strays-in-command' }] },
    }) };
    const patterns = [own, ...partIncludes];
    if (kind.restIgnored) patterns.push({ match: '.+', name: 'comment.line.ignored.bivio' });
    if (!kind.bare) patterns.push({ include: '#strays-in-command' });
    return { name: kind.name || `meta.line.${kind.id}.bivio`, begin: this.lookahead(read), end: '$', patterns };
  }

  // A kind that runs over lines: from its start line to its end line, both read whole.
  blockRule(kind, read, endRead) {
    const whole = (r) => {
      const anchored = r.source.startsWith('^');
      const prefix = anchored ? [] : [{ role: 'ignored' }];
      const pattern = this.flags(r) + (anchored ? '' : '^(.*?)') + r.split.pattern + '(.*)$';
      return { pattern, captures: this.capture(r, { prefix, suffix: [{ role: 'ignored' }] }) };
    };
    const begin = whole(read);
    const end = whole(endRead);
    return {
      name: `meta.block.${kind.id}.bivio`,
      begin: begin.pattern,
      beginCaptures: begin.captures,
      end: end.pattern,
      endCaptures: end.captures,
      patterns: [MARKUP],
    };
  }
}

function buildGrammar({ sources, roles, scopeName, title, kinds, parts = {}, fallback, keywordsOut }) {
  const b = new GrammarBuilder(sources, roles);
  const repository = {};
  const reads = kinds.map((k) => ({ kind: k, read: b.read(k.re, k.groups), end: k.endRe && b.read(k.endRe, k.endGroups) }));
  const partReads = Object.fromEntries(Object.entries(parts).map(([id, p]) => [id, b.read(p.re, p.groups)]));
  for (const [id, read] of Object.entries(partReads)) {
    repository[id] = { match: b.flags(read) + read.split.pattern, captures: b.capture(read) };
  }
  for (const { kind, read, end } of reads) {
    const partIncludes = (kind.parts || []).map((id) => ({ include: `#${id}` }));
    repository[kind.id] = end ? b.blockRule(kind, read, end) : b.lineRule(kind, read, partIncludes);
  }
  repository[fallback.id] = fallback.rule;
  repository['strays-in-command'] = b.strays('invalid.illegal.ignored.bivio');
  repository['strays-in-text'] = b.strays('invalid.illegal.malformed.bivio');
  repository.markup = markupRule();
  keywordsOut[scopeName] = [...b.keywords.keys()].sort();
  return {
    information_for_contributors: [
      'Generated from the readers in src/ by editors/vscode/tools/grammars.js: edit that script, not this file.',
    ],
    name: title,
    scopeName,
    patterns: [...kinds.map((k) => ({ include: `#${k.id}` })), { include: `#${fallback.id}` }],
    repository,
  };
}

function checkOrder(what, actual, expected) {
  const same = actual.length === expected.length && actual.every((x, i) => x === expected[i]);
  if (!same) {
    throw new GrammarError(`${what} tests its line kinds as\n  ${actual.join(', ')}\nbut the grammar knows\n  ` +
      `${expected.join(', ')}\n${HOW_TO_UPDATE}`);
  }
}

// The grammars, by file name, and the keywords ("@word") of each file's readers, by scope.
function build(srcDir) {
  const sources = new Sources(srcDir);
  const keywordsOut = {};
  const enums = Object.fromEntries(['EntityType', 'Rule', 'PixPos', 'InventoryCommand'].map((e) => [e, sources.enumMembers(e)]));
  const roles = roleCaptures(enums);

  checkOrder('The chapter reader', sources.chapterKindOrder(), CHAPTER.map((k) => k.re.join('::')));
  checkOrder('The description reader', sources.loopOrder('MetaParser', 'MetaParserHelper'), META.map((k) => k.test));
  checkOrder('The characters reader', sources.loopOrder('CharacterParser', 'CharacterParserHelper'), CHARACTERS.map((k) => k.test));

  const unrecognized = { id: 'unrecognized', rule: { match: '^.+$', name: 'invalid.illegal.unrecognized.bivio' } };
  const grammars = {
    'capitolo.tmLanguage.json': buildGrammar({
      sources, roles, scopeName: 'source.bivio.capitolo', title: 'bivio Capitolo', kinds: CHAPTER, parts: CHAPTER_PARTS,
      // Everything else is paragraph text, shown to the reader with its markup.
      keywordsOut,
      fallback: {
        id: 'text',
        rule: { name: 'meta.line.text.bivio', begin: '^(?=.)', end: '$', patterns: [MARKUP, { include: '#strays-in-text' }] },
      },
    }),
    'meta.tmLanguage.json': buildGrammar({
      sources, roles, scopeName: 'source.bivio.meta', title: 'bivio Meta', kinds: META, fallback: unrecognized,
      keywordsOut,
    }),
    'personaggi.tmLanguage.json': buildGrammar({
      sources, roles, scopeName: 'source.bivio.personaggi', title: 'bivio Personaggi', kinds: CHARACTERS,
      fallback: unrecognized, keywordsOut,
    }),
  };
  return { grammars, keywords: keywordsOut };
}

function buildAll(srcDir) {
  return build(srcDir).grammars;
}

function main(argv) {
  const check = argv.includes('--check');
  const srcAt = argv.indexOf('--src');
  const srcDir = srcAt >= 0 ? path.resolve(argv[srcAt + 1]) : path.join(REPO_DIR, 'src');
  const outDir = path.join(EXTENSION_DIR, 'syntaxes');
  let grammars;
  try {
    grammars = buildAll(srcDir);
  } catch (e) {
    if (!(e instanceof GrammarError)) throw e;
    console.error(`grammars: ${e.message}`);
    return 1;
  }
  let stale = 0;
  for (const [file, grammar] of Object.entries(grammars)) {
    const text = JSON.stringify(grammar, null, 2) + '\n';
    const target = path.join(outDir, file);
    const current = fs.existsSync(target) ? fs.readFileSync(target, 'utf8') : null;
    if (check) {
      if (current !== text) {
        console.error(`grammars: syntaxes/${file} is not what the readers give: run node editors/vscode/tools/grammars.js`);
        stale++;
      }
    } else if (current !== text) {
      fs.mkdirSync(outDir, { recursive: true });
      fs.writeFileSync(target, text);
      console.log(`grammars: wrote syntaxes/${file}`);
    }
  }
  if (check && !stale) console.log('grammars: the three grammars follow the readers');
  return stale ? 1 : 0;
}

module.exports = { splitPattern, build, buildAll, GrammarError };

if (require.main === module) process.exitCode = main(process.argv.slice(2));
