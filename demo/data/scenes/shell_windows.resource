<?xml version="1.0" encoding="utf-8"?>
<!-- The shell's shared dialogs and a plain window, each centred on the design screen. The dialogs
     fade in and out and have no "working" motion, so they work until they are closed. A message
     is wrapped in its box ("windows.message_box"), between the title and the buttons. -->
<resources>
  <resource name="mb_ok" type="scene_resource">
    <object name="window_profile_small" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="panel" model="windows.dialog_panel"/>
      <text name="text_title" font_id="0" local="1 0 0 0 1 0 0 0 1 -200 110 -1"/>
      <text name="text_window" font_id="0" model="windows.message_box" alignment="lt" local="1 0 0 0 1 0 0 0 1 0 20 -1"/>
      <button name="ok" model="buttons.ok" local="1 0 0 0 1 0 0 0 1 0 -90 -1"/>
    </object>
  </resource>
  <resource name="mb_yn" type="scene_resource">
    <object name="window_profile_small" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="panel" model="windows.dialog_panel"/>
      <text name="text_title" font_id="0" local="1 0 0 0 1 0 0 0 1 -200 110 -1"/>
      <text name="text_window" font_id="0" model="windows.message_box" alignment="lt" local="1 0 0 0 1 0 0 0 1 0 20 -1"/>
      <button name="yes" model="buttons.yes" local="1 0 0 0 1 0 0 0 1 -100 -90 -1"/>
      <button name="no" model="buttons.no" local="1 0 0 0 1 0 0 0 1 100 -90 -1"/>
    </object>
  </resource>
  <resource name="edit_box" type="scene_resource">
    <object name="window_profile_small_q" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="panel" model="windows.dialog_panel"/>
      <text name="text_title" font_id="0" local="1 0 0 0 1 0 0 0 1 -200 115 -1"/>
      <text name="text_window" font_id="0" local="1 0 0 0 1 0 0 0 1 -200 65 -1"/>
      <editbox name="edit_box" font_id="0" max_length="22" local="1 0 0 0 1 0 0 0 1 -200 10 -1"/>
      <button name="ok" model="buttons.ok" local="1 0 0 0 1 0 0 0 1 -100 -90 -1"/>
      <button name="cancel" model="buttons.cancel" local="1 0 0 0 1 0 0 0 1 100 -90 -1"/>
    </object>
  </resource>
  <!-- A window that fades in over 0.25 s, works for 0.5 s, fades out over 0.25 s and so closes
       itself; its button "probe" shows whether its children take input. -->
  <resource name="test_window" type="scene_resource">
    <object name="panel" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <add_motion name="appear" first="0" last="1" length="0.25"/>
      <add_motion name="working" first="1" last="1" length="0.5"/>
      <add_motion name="disappear" first="1" last="0" length="0.25"/>
      <geometry name="background" model="windows.dialog_panel"/>
      <button name="probe" model="buttons.ok" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
    </object>
  </resource>
</resources>
