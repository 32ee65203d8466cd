" A bivio chapter (Capitolo.txt): labels, commands and their parts, the text's markup.
" The full account of each line is the language server's; this only colours the words.
if exists('b:current_syntax')
  finish
endif

syn case match
syn match bivioUnknown '\%(\k\|\.\)\@<!@[[:alnum:]_-]\+' contained
syn match bivioKeyword '@\%(fineDelFile\|inventario\|personaggio\|scelta-timer\|scelta\|modificatore\|dopoModifica\|pix\|salvataggio\|req\|dopoScelta\)\>-\@!' contained
syn match bivioKeyword '\c@\%(scelta-acquisto\|input-numero\|input-testo\|risultato\|default\|prova-dadi\|distintivo\|endOfTheStory\)\>-\@!' contained
syn match bivioWord '\c\<\%(imposta\|rimuovi\|mostra\|nascondi\|success\|fail\|positivo\|negativo\|rank\)\>' contained
syn match bivioEntity '\c\<\%(PERSONAGGIO\|INVENTARIO\|DISTINTIVO\)\>' contained
syn match bivioRule '\c\<\%(MINORE_UGUALE\|MINORE\|UGUALE\|MAGGIORE_UGUALE\|MAGGIORE\)\>' contained
syn match bivioConstant '\c\<\%(up\|down\|svuota\)\>' contained
syn match bivioNumber '[-+]\?\<\d\+\%(\.\d*\)\?\%(d\d\+\)\?\>' contained
syn match bivioTarget '#\k\+\%(-\k\+\)*' contained
syn region bivioText matchgroup=bivioBracket start='\[' end='\]\ze[^\]]*$' oneline contained contains=bivioMarkup
syn match bivioMarkup '\c</\?\%(b\|i\|br\|size\|color\|link\|sprite\)\%([ =/][^<>]*\)\?>'
syn match bivioUnknownInText '\%(\k\|\.\)\@<!@[[:alnum:]_-]\+'

syn match bivioCommand '^\s*@.*$' contains=bivioUnknown,bivioKeyword,bivioWord,bivioEntity,bivioRule,bivioConstant,bivioNumber,bivioTarget,bivioText
syn match bivioLabel '^\s*#\s*\k\+\%(-\k\+\)*'
syn match bivioComment '^\s*;.*$'

hi def link bivioComment Comment
hi def link bivioLabel Title
hi def link bivioKeyword Keyword
hi def link bivioWord Keyword
hi def link bivioEntity Type
hi def link bivioRule Operator
hi def link bivioConstant Constant
hi def link bivioNumber Number
hi def link bivioTarget Identifier
hi def link bivioText String
hi def link bivioBracket Delimiter
hi def link bivioMarkup Special
hi def link bivioUnknown Error
hi def link bivioUnknownInText Error

let b:current_syntax = 'bivio-capitolo'
