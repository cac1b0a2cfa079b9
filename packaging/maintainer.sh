#!/bin/sh
# Prints the maintainer of a package built here, "Name <address>", as
# Debian's own tools (dch, dh_make) take it: the name from DEBFULLNAME (else
# NAME, else the builder's full name in the user database, else the user
# name), the address from DEBEMAIL (which may itself be "Name <address>"),
# else EMAIL, else the builder's user@host, the host as mail from here
# names it (/etc/mailname, else the host's full name).
set -eu
name=${DEBFULLNAME:-}
email=${DEBEMAIL:-}
case "$email" in
*'<'*'>'*)
    [ -n "$name" ] || name=$(printf '%s\n' "$email" | sed 's/ *<.*//')
    email=$(printf '%s\n' "$email" | sed 's/.*<\(.*\)>.*/\1/')
    ;;
esac
user=$(id -un)
if [ -z "$name" ]; then
    name=${NAME:-}
fi
if [ -z "$name" ]; then
    name=$(getent passwd "$user" | cut -d: -f5 | cut -d, -f1)
fi
[ -n "$name" ] || name=$user
[ -n "$email" ] || email=${EMAIL:-}
if [ -z "$email" ]; then
    host=$(head -n 1 /etc/mailname 2>/dev/null || true)
    [ -n "$host" ] || host=$(hostname --fqdn 2>/dev/null || hostname)
    email=$user@$host
fi
printf '%s <%s>\n' "$name" "$email"
