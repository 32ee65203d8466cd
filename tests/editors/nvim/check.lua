-- Loads editors/nvim headless and checks it: the three book files get their filetypes and
-- syntax, a missing program is reported once, and the server is started once per book with
-- `lsp`, the book's folder and the files' language ids (against a stand-in server).
--   BIVIO_REPO=… nvim --headless -i NONE -u tests/editors/nvim/check.lua
local repo = assert(os.getenv('BIVIO_REPO'), 'BIVIO_REPO names the repository')
local failures = 0
local function check(ok, what)
  if not ok then
    failures = failures + 1
    io.stderr:write('FAIL: ' .. what .. '\n')
  end
end

vim.opt.runtimepath:prepend(repo .. '/editors/nvim')
vim.cmd('filetype plugin on')
vim.cmd('syntax on')
vim.cmd('runtime! plugin/bivio.lua')
local bivio = require('bivio')

local book = repo .. '/resources/Book'
local files = { ['Capitolo.txt'] = 'bivio-capitolo', ['Meta.txt'] = 'bivio-meta', ['Personaggi.txt'] = 'bivio-personaggi' }

-- Without the program: one warning, no client, and the files are still highlighted.
local notes = {}
vim.notify = function(message, level)
  table.insert(notes, { message = message, level = level })
end
bivio.setup({ cmd = { 'bivio-surely-not-installed', 'lsp' } })
for file, filetype in pairs(files) do
  vim.cmd('edit ' .. vim.fn.fnameescape(book .. '/' .. file))
  check(vim.bo.filetype == filetype, file .. ' has the filetype ' .. filetype .. ', not ' .. vim.bo.filetype)
  check(vim.b.current_syntax == filetype, file .. ' has its syntax')
  check(vim.bo.commentstring == '; %s', file .. ' comments with ";"')
end

-- A few words of each syntax, by the syntax group they are in.
local function group_at(lines, filetype, line, text)
  vim.cmd('enew')
  vim.api.nvim_buf_set_lines(0, 0, -1, false, lines)
  vim.bo.filetype = filetype
  local col = lines[line]:find(text, 1, true)
  return vim.fn.synIDattr(vim.fn.synID(line, col, 1), 'name')
end
local chapter = { '; nota', '#12-a', '@scelta [Apri la porta] #13 @req inventario chiave UGUALE 1', 'Testo con <b>markup</b> e @parola.' }
local story = { '@bio storia inizio', '; testo, non un commento', '@bio storia fine', '; un commento' }
for _, case in ipairs({
  { chapter, 'bivio-capitolo', 1, 'nota', 'bivioComment' },
  { chapter, 'bivio-capitolo', 2, '12-a', 'bivioLabel' },
  { chapter, 'bivio-capitolo', 3, '@scelta', 'bivioKeyword' },
  { chapter, 'bivio-capitolo', 3, 'Apri', 'bivioText' },
  { chapter, 'bivio-capitolo', 3, '#13', 'bivioTarget' },
  { chapter, 'bivio-capitolo', 3, 'inventario', 'bivioEntity' },
  { chapter, 'bivio-capitolo', 3, 'UGUALE', 'bivioRule' },
  { chapter, 'bivio-capitolo', 4, '<b>', 'bivioMarkup' },
  { chapter, 'bivio-capitolo', 4, '@parola', 'bivioUnknownInText' },
  { { '@titolo [La torre]', '@colpo [x]' }, 'bivio-meta', 1, 'La torre', 'bivioText' },
  { { '@titolo [La torre]', '@colpo [x]' }, 'bivio-meta', 2, '@colpo', 'bivioUnknown' },
  { story, 'bivio-personaggi', 2, 'testo', 'bivioStory' },
  { story, 'bivio-personaggi', 4, 'commento', 'bivioComment' },
}) do
  local lines, filetype, line, text, want = unpack(case)
  local got = group_at(lines, filetype, line, text)
  check(got == want, ('%s: "%s" is in %s, not %s'):format(filetype, text, want, got))
end
vim.cmd('silent! %bwipeout!')

check(#notes == 1, 'one warning for the missing program, not ' .. #notes)
check(notes[1] and notes[1].message:find('bivio-surely-not-installed', 1, true) ~= nil, 'the warning names the program')
check(#vim.lsp.get_active_clients() == 0, 'no client without the program')
vim.cmd('silent! %bwipeout!')

-- With a program: one client for the book, started with `lsp` in its folder.
local node = vim.fn.exepath('node')
if node ~= '' then
  local log = vim.fn.tempname()
  bivio.setup({ cmd = { node, repo .. '/tests/editors/nvim/fake-server.js', log, 'lsp' } })
  for file in pairs(files) do
    vim.cmd('edit ' .. vim.fn.fnameescape(book .. '/' .. file))
  end
  local function lines()
    return vim.fn.filereadable(log) == 1 and vim.fn.readfile(log) or {}
  end
  vim.wait(10000, function()
    return #lines() >= 5
  end, 50)
  local seen = { opened = {} }
  for _, line in ipairs(lines()) do
    local note = vim.fn.json_decode(line)
    if note.argv then
      seen.argv = note.argv
      seen.cwd = note.cwd
      seen.starts = (seen.starts or 0) + 1
    elseif note.initialize then
      seen.initialize = note.initialize
    elseif note.didOpen then
      seen.opened[vim.uri_to_fname(note.didOpen.uri)] = note.didOpen.languageId
    end
  end
  local folder = vim.uri_from_fname(book)
  check(seen.starts == 1, 'one server for the three files of one book, not ' .. tostring(seen.starts))
  check(seen.argv and seen.argv[1] == 'lsp' and #seen.argv == 1, 'the server is started with "lsp" alone')
  check(seen.initialize and seen.initialize.rootUri == folder, 'the root is the book folder')
  check(seen.initialize and seen.initialize.workspaceFolders[1] == folder, 'the workspace folder is the book folder')
  for file, filetype in pairs(files) do
    check(seen.opened[book .. '/' .. file] == filetype, file .. ' is opened as ' .. filetype)
  end
  for _, client in ipairs(vim.lsp.get_active_clients()) do
    client.stop()
  end
  vim.wait(5000, function()
    return #vim.lsp.get_active_clients() == 0
  end, 50)
  os.remove(log)
else
  io.stderr:write('check: no node here, the client was not started against a server\n')
end

if failures > 0 then
  io.stderr:write(('check: %d failure(s)\n'):format(failures))
  os.exit(1)
end
io.stderr:write('check: the Neovim configuration loads, detects the book files and starts the server\n')
os.exit(0)
