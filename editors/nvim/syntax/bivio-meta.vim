" A bivio book description (Meta.txt): title, authors, starting inventory, history, ranks.
if exists('b:current_syntax')
  finish
endif

syn case ignore
syn match bivioUnknown '\%(\k\|\.\)\@<!@[[:alnum:]_-]\+'
syn match bivioKeyword '@\%(titolo\|autore\|illustratore\|musica\|history\|rank\|inventario\)\>-\@!'
syn region bivioText matchgroup=bivioBracket start='\[' end='\]\ze[^\]]*$' oneline contains=bivioMarkup
syn match bivioMarkup '</\?\%(b\|i\|br\|size\|color\|link\|sprite\)\%([ =/][^<>]*\)\?>' contained
syn match bivioNumber '[-+]\?\<\d\+\>'
syn match bivioComment '^\s*;.*$'

hi def link bivioComment Comment
hi def link bivioKeyword Keyword
hi def link bivioText String
hi def link bivioBracket Delimiter
hi def link bivioMarkup Special
hi def link bivioNumber Number
hi def link bivioUnknown Error

let b:current_syntax = 'bivio-meta'
