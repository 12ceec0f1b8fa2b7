# Picture buttons, the about box and the two viewers.
target_sources(velk_core PRIVATE
    Disclaimer.cpp Disclaimer.h
    ExercisePicker.cpp ExercisePicker.h
    IntroPageTexts.cpp IntroPageTexts.h
    PictureTitles.cpp PictureTitles.h
)
target_sources(velk_ui PRIVATE
    FixedWindow.cpp FixedWindow.h
    PictureButton.cpp PictureButton.h
    ScreenPictures.cpp ScreenPictures.h
    ViewerFonts.cpp ViewerFonts.h
    WindowPlacement.cpp WindowPlacement.h
    frmAbout.cpp frmAbout.h
    frmExercise.cpp frmExercise.h
    frmSetup.cpp frmSetup.h
    frmWeek.cpp frmWeek.h
    WeekChart.cpp WeekChart.h
)
