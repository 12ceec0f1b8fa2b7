; A running VELK holds its files open: it is asked to end before files are replaced.
IfFileExists "$INSTDIR\velk.exe" 0 +2
  ExecWait '"$INSTDIR\velk.exe" --quit'
