# Picture buttons, the about box, the paged viewers.
target_sources(velk_core PRIVATE
    Disclaimer.cpp Disclaimer.h
    ExercisePicker.cpp ExercisePicker.h
    IntroPageTexts.cpp IntroPageTexts.h
    PictureTitles.cpp PictureTitles.h
)
target_sources(velk_ui PRIVATE
    FixedWindow.cpp FixedWindow.h
    PagedViewer.cpp PagedViewer.h
    PictureButton.cpp PictureButton.h
    ScreenPictures.cpp ScreenPictures.h
    ViewerFonts.cpp ViewerFonts.h
    WindowPlacement.cpp WindowPlacement.h
    frmAbout.cpp frmAbout.h
    frmExercise.cpp frmExercise.h
    frmSetup.cpp frmSetup.h
    frmWeek.cpp frmWeek.h
    WeekChart.cpp WeekChart.h
    WindowFrame.cpp WindowFrame.h
)
if(WIN32)
    target_sources(velk_ui PRIVATE WindowFrameWindows.cpp)
else()
    # The frame's size as the window manager publishes it (xcb is linked with the engine's
    # windows).
    target_sources(velk_ui PRIVATE WindowFrameX11.cpp)
endif()
