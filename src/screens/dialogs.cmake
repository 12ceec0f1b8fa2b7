# The options dialog and the introduction.
target_sources(velk_ui PRIVATE
    frmGettingStarted.cpp frmGettingStarted.h
    frmOptions.cpp frmOptions.h
)
