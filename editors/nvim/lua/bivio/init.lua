-- bivio for Neovim: the book files' filetypes and the client of `bivio lsp`, the language
-- server the bivio program serves over stdio, started with Neovim's own LSP client.
local M = {}

-- The file names of a book's folder and their filetypes, which are also the language ids the
-- server is told (the same as in the VS Code extension).
M.filetypes = {
  ['Capitolo.txt'] = 'bivio-capitolo',
  ['Meta.txt'] = 'bivio-meta',
  ['Personaggi.txt'] = 'bivio-personaggi',
}

M.config = {
  -- The server's command line.
  cmd = { 'bivio', 'lsp' },
  -- Start the server when a book file is opened.
  autostart = true,
  -- More fields for the client's configuration (capabilities, on_attach, settings, …).
  lsp = {},
}

function M.setup(opts)
  M.config = vim.tbl_deep_extend('force', M.config, opts or {})
end

local warned = false
local clients = {} -- book folder → client id, where vim.lsp.start is missing (Neovim 0.7)

-- Starts (or reuses) the server of the book whose file is in `bufnr`; the book's folder is
-- the folder holding the file, where the three files lie side by side.
function M.start(bufnr)
  bufnr = bufnr or vim.api.nvim_get_current_buf()
  local name = vim.api.nvim_buf_get_name(bufnr)
  if name == '' then
    return nil
  end
  local cmd = M.config.cmd
  if vim.fn.executable(cmd[1]) ~= 1 then
    if not warned then
      warned = true
      vim.notify(
        ('bivio: the program "%s" was not found, so the book is not checked. Install bivio, or '
          .. 'name it with require("bivio").setup({ cmd = { "/path/to/bivio", "lsp" } })'):format(cmd[1]),
        vim.log.levels.WARN
      )
    end
    return nil
  end
  local root = vim.fn.fnamemodify(name, ':p:h')
  local config = vim.tbl_deep_extend('force', {
    name = 'bivio',
    cmd = cmd,
    root_dir = root,
    workspace_folders = { { uri = vim.uri_from_fname(root), name = root } },
  }, M.config.lsp)
  if vim.lsp.start then
    -- Reuses the client of the same name and folder.
    return vim.lsp.start(config, { bufnr = bufnr })
  end
  local id = clients[root]
  local client = id and vim.lsp.get_client_by_id(id) -- also one still initializing
  if not client or client.is_stopped() then
    id = vim.lsp.start_client(config)
    clients[root] = id
  end
  if id then
    vim.lsp.buf_attach_client(bufnr, id)
  end
  return id
end

return M
