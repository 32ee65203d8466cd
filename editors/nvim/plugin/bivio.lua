-- Detects the three book files and starts the bivio language server for them.
if vim.g.loaded_bivio then
  return
end
vim.g.loaded_bivio = true

local bivio = require('bivio')
local group = vim.api.nvim_create_augroup('bivio', { clear = true })

if vim.filetype and vim.filetype.add then
  vim.filetype.add({ filename = bivio.filetypes })
end
-- Neovim 0.7 detects filetypes with filetype.vim, which takes these files for text.
vim.api.nvim_create_autocmd({ 'BufNewFile', 'BufRead' }, {
  group = group,
  pattern = vim.tbl_keys(bivio.filetypes),
  callback = function(args)
    local filetype = bivio.filetypes[vim.fn.fnamemodify(args.file, ':t')]
    if filetype and vim.bo[args.buf].filetype ~= filetype then
      vim.bo[args.buf].filetype = filetype
    end
  end,
})

local filetypes = {}
for _, filetype in pairs(bivio.filetypes) do
  table.insert(filetypes, filetype)
end
table.sort(filetypes)
vim.api.nvim_create_autocmd('FileType', {
  group = group,
  pattern = filetypes,
  callback = function(args)
    vim.bo[args.buf].commentstring = '; %s'
    vim.bo[args.buf].comments = ':;'
    if bivio.config.autostart then
      bivio.start(args.buf)
    end
  end,
})
