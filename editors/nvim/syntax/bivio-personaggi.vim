" A bivio characters file (Personaggi.txt): characters, biographies, statistics.
if exists('b:current_syntax')
  finish
endif

syn case ignore
syn match bivioUnknown '\%(\k\|\.\)\@<!@[[:alnum:]_-]\+'
syn match bivioKeyword '@\%(personaggio\|bio\|caratteristica\)\>-\@!'
syn match bivioWord '\<\%(inizio\|fine\)\>' contained
syn match bivioCharacter '^\s*@personaggio\s*\%(inizio\|fine\)\s*\k\+\s*$' contains=bivioKeyword,bivioWord
syn match bivioField '@bio\s*\zs\%(nome\|nick\|classe\|motto\|anni\|sesso\|altezza\|peso\)\>'
syn match bivioStat '@caratteristica\s*\k\+\s*[-+]\?\d\+\%(\s*rank\)\?' contains=bivioKeyword,bivioNumber,bivioRank
syn match bivioNumber '[-+]\?\<\d\+\>' contained
syn case match
syn match bivioRank '\<rank\>' contained
syn case ignore
" The story's lines are read as written: no comments or commands inside.
syn region bivioStory matchgroup=bivioKeyword start='@bio\s*storia\s*inizio' end='^.*@bio\s*storia\s*fine.*$' contains=bivioMarkup
syn match bivioMarkup '</\?\%(b\|i\|br\|size\|color\|link\|sprite\)\%([ =/][^<>]*\)\?>' contained
syn match bivioComment '^\s*;.*$'
" A story can be long: where a line stands is known only from the top.
syn sync fromstart

hi def link bivioComment Comment
hi def link bivioKeyword Keyword
hi def link bivioWord Keyword
hi def link bivioCharacter Identifier
hi def link bivioField Type
hi def link bivioNumber Number
hi def link bivioRank Keyword
hi def link bivioMarkup Special
hi def link bivioUnknown Error

let b:current_syntax = 'bivio-personaggi'
