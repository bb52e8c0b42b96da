#!/bin/sh
# The strip CPack runs on the packaged programs and libraries: everything strip removes, and the
# compiler's .comment and .note sections as Debian's own packages drop them.
exec strip --remove-section=.comment --remove-section=.note "$@"
