# Prints the paragraphs of a Debian copyright file (machine-readable format)
# that concern the files under the given folders of the source: the
# "Files: *" paragraph, each Files paragraph with a pattern that lies under
# one of the folders in `under` (space-separated, each ending in "/") and
# under none of those in `skip`, listing only such patterns, and the stand-alone License paragraphs that
# those name. A licence that Debian gives only as a pointer to
# /usr/share/common-licenses/NAME gets that file's whole text in its place,
# since a user of the download has no such file.
#
#   awk -v under="a/ b/" -v skip="b/tests/" -f notices-dep5.awk COPYRIGHT
# The patterns of `files` that lie under `under` and not under `skip`, one
# a line as a Files field lists them ("*" stays "*"), or nothing.
function wanted(files,    n, i, j, k, f, u, s, ok, out) {
  if (files == "*") return "*"
  n = split(files, f, " ")
  split(under, u, " ")
  split(skip, s, " ")
  out = ""
  for (i = 1; i <= n; i++) {
    ok = 0
    for (j in u) if (index(f[i], u[j]) == 1) ok = 1
    for (k in s) if (index(f[i], s[k]) == 1) ok = 0
    if (ok) out = out (out == "" ? "" : "\n       ") f[i]
  }
  return out
}
function flush(    names, n, i, name, file, line, list) {
  if (para == "") return
  if (files != "" && (list = wanted(files)) != "") {
    # The paragraph with only the patterns of what is linked.
    kept = kept "Files: " list "\n" rest "\n"
    n = split(license, names, / (and|or) /)
    for (i = 1; i <= n; i++) named[names[i]] = 1
  } else if (files == "" && license != "" && !header) {
    alone[license] = para
  }
  header = 0
  para = files = license = rest = ""
}
BEGIN { header = 1 }
/^$/ { flush(); next }
{
  if ($0 ~ /^Files:/) { files = substr($0, 7); field = "files" }
  else if ($0 ~ /^[A-Za-z-]+:/) field = ""
  else if (field == "files") files = files " " $0
  if ($0 ~ /^License:/) { license = substr($0, 9); sub(/^ +/, "", license); sub(/ +$/, "", license) }
  gsub(/^ +| +$/, "", files)
  para = para $0 "\n"
  if (field != "files") rest = rest $0 "\n"
}
END {
  flush()
  printf "%s", kept
  for (name in named) {
    if (!(name in alone)) continue
    text = alone[name]
    if (match(text, /\/usr\/share\/common-licenses\/[A-Za-z0-9.+-]+/)) {
      file = substr(text, RSTART, RLENGTH)
      sub(/\.$/, "", file)
      text = "License: " name "\n"
      while ((getline line < file) > 0) text = text "  " line "\n"
      close(file)
    }
    print text
  }
}
