# Writes the page: TEMPLATE with @TITLE@ replaced by TITLE (HTML-escaped) and
# @KEYS@ by the key list made from KEYS (packaging/keys.tsv: input TAB
# description, in Markdown), as OUT.
#   cmake -DTEMPLATE=... -DKEYS=... -DTITLE=... -DOUT=... -P make-page.cmake

cmake_minimum_required(VERSION 3.25)
function(html_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The Markdown of keys.tsv (already HTML-escaped): `code`, **strong** and
# *emphasis*.
function(markdown_to_html text out)
  string(REGEX REPLACE "`([^`]*)`" "<kbd>\\1</kbd>" text "${text}")
  string(REGEX REPLACE "\\*\\*([^*]+)\\*\\*" "<strong>\\1</strong>" text "${text}")
  string(REGEX REPLACE "\\*([^*]+)\\*" "<em>\\1</em>" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# CMake lists are separated by semicolons: each one stands as @SEMI@ while
# the lines are a list.
file(READ "${KEYS}" tsv)
string(REPLACE ";" "@SEMI@" tsv "${tsv}")
html_escape("${tsv}" tsv)
string(REGEX REPLACE "\n$" "" tsv "${tsv}")
string(REPLACE "\n" ";" lines "${tsv}")
set(keys "")
set(first TRUE)
foreach(line IN LISTS lines)
  string(REPLACE "@SEMI@" ";" line "${line}")
  string(FIND "${line}" "\t" tab)
  if(tab LESS 0)
    message(FATAL_ERROR "${KEYS}: a line without a tab: ${line}")
  endif()
  string(SUBSTRING "${line}" 0 ${tab} input)
  math(EXPR rest "${tab} + 1")
  string(SUBSTRING "${line}" ${rest} -1 what)
  markdown_to_html("${input}" input)
  markdown_to_html("${what}" what)
  if(first)
    string(APPEND keys "<thead><tr><th>${input}</th><th>${what}</th></tr></thead>\n<tbody>\n")
    set(first FALSE)
  else()
    string(APPEND keys "<tr><td>${input}</td><td>${what}</td></tr>\n")
  endif()
endforeach()
string(APPEND keys "</tbody>")

html_escape("${TITLE}" title)
file(READ "${TEMPLATE}" page)
string(REPLACE "@TITLE@" "${title}" page "${page}")
string(REPLACE "@KEYS@" "${keys}" page "${page}")
file(WRITE "${OUT}" "${page}")
