; A running VELK is asked to end before its files are removed, and it no longer starts at
; login. The person's options and history (%APPDATA%\VELK, %LOCALAPPDATA%\VELK) stay.
ExecWait '"$INSTDIR\velk.exe" --quit'
DeleteRegValue HKCU "Software\Microsoft\Windows\CurrentVersion\Run" "VELK"
