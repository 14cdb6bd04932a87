# Reliability tests: bad files, long runs, input storms, odd windows.
