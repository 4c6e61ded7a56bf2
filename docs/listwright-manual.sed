# Applied to the manual page help2man makes from --help.
# No word is hyphenated: the IDE's argument line must read as it is typed.
/^\.TH /a\
.nh
# The IDE tool set-up keeps its two lines.
/^Commandline: /i\
.nf
/^Arguments: /a\
.fi
