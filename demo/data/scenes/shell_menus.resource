<?xml version="1.0" encoding="utf-8"?>
<!-- The options window (from the main menu and in the game) and the profile menu, centred on the
     design screen. The options windows have only the buttons their owners answer: no "help",
     and "to_main_menu" only in the game. They fade in and out and have no "working" motion, so they work until they
     are closed. The profile menu has four entries, each with its check mark "selection". Both
     stand nearer than the main menu's buttons and texts, which share their draw layer, so the
     menu is drawn behind them. -->
<resources>
  <resource name="options" type="scene_resource">
    <object name="window_options" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 -20">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="panel" model="menu_controls.menu_panel"/>
      <text name="title" font_id="0" text="Options" local="1 0 0 0 1 0 0 0 1 -290 215 -1"/>
      <text name="sound_label" font_id="0" text="Sound" local="1 0 0 0 1 0 0 0 1 -290 145 -1"/>
      <slider name="sound" local="1 0 0 0 1 0 0 0 1 40 130 -1">
        <geometry name="track" object="tracker" model="menu_controls.track"/>
        <geometry name="knob" object="button" model="menu_controls.knob" local="1 0 0 0 1 0 0 0 1 -138 0 -1"/>
        <button name="minus" model="menu_controls.minus" local="1 0 0 0 1 0 0 0 1 -190 0 0"/>
        <button name="plus" model="menu_controls.plus" local="1 0 0 0 1 0 0 0 1 190 0 0"/>
      </slider>
      <text name="music_label" font_id="0" text="Music" local="1 0 0 0 1 0 0 0 1 -290 75 -1"/>
      <slider name="music" local="1 0 0 0 1 0 0 0 1 40 60 -1">
        <geometry name="track" object="tracker" model="menu_controls.track"/>
        <geometry name="knob" object="button" model="menu_controls.knob" local="1 0 0 0 1 0 0 0 1 -138 0 -1"/>
        <button name="minus" model="menu_controls.minus" local="1 0 0 0 1 0 0 0 1 -190 0 0"/>
        <button name="plus" model="menu_controls.plus" local="1 0 0 0 1 0 0 0 1 190 0 0"/>
      </slider>
      <checkbox name="fullscreen" model="buttons.checkbox" local="1 0 0 0 1 0 0 0 1 -250 -20 -1"/>
      <text name="fullscreen_label" font_id="0" text="Full screen" local="1 0 0 0 1 0 0 0 1 -210 -5 -1"/>
      <checkbox name="low_quality" model="buttons.checkbox" local="1 0 0 0 1 0 0 0 1 -250 -80 -1"/>
      <text name="low_quality_label" font_id="0" text="Low quality" local="1 0 0 0 1 0 0 0 1 -210 -65 -1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 200 -180 -1"/>
    </object>
  </resource>
  <resource name="in_game_options" type="scene_resource">
    <object name="window_options" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 -20">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="panel" model="menu_controls.menu_panel"/>
      <text name="title" font_id="0" text="Game options" local="1 0 0 0 1 0 0 0 1 -290 215 -1"/>
      <text name="sound_label" font_id="0" text="Sound" local="1 0 0 0 1 0 0 0 1 -290 145 -1"/>
      <slider name="sound" local="1 0 0 0 1 0 0 0 1 40 130 -1">
        <geometry name="track" object="tracker" model="menu_controls.track"/>
        <geometry name="knob" object="button" model="menu_controls.knob" local="1 0 0 0 1 0 0 0 1 -138 0 -1"/>
        <button name="minus" model="menu_controls.minus" local="1 0 0 0 1 0 0 0 1 -190 0 0"/>
        <button name="plus" model="menu_controls.plus" local="1 0 0 0 1 0 0 0 1 190 0 0"/>
      </slider>
      <text name="music_label" font_id="0" text="Music" local="1 0 0 0 1 0 0 0 1 -290 75 -1"/>
      <slider name="music" local="1 0 0 0 1 0 0 0 1 40 60 -1">
        <geometry name="track" object="tracker" model="menu_controls.track"/>
        <geometry name="knob" object="button" model="menu_controls.knob" local="1 0 0 0 1 0 0 0 1 -138 0 -1"/>
        <button name="minus" model="menu_controls.minus" local="1 0 0 0 1 0 0 0 1 -190 0 0"/>
        <button name="plus" model="menu_controls.plus" local="1 0 0 0 1 0 0 0 1 190 0 0"/>
      </slider>
      <checkbox name="fullscreen" model="buttons.checkbox" local="1 0 0 0 1 0 0 0 1 -250 -20 -1"/>
      <text name="fullscreen_label" font_id="0" text="Full screen" local="1 0 0 0 1 0 0 0 1 -210 -5 -1"/>
      <checkbox name="low_quality" model="buttons.checkbox" local="1 0 0 0 1 0 0 0 1 -250 -80 -1"/>
      <text name="low_quality_label" font_id="0" text="Low quality" local="1 0 0 0 1 0 0 0 1 -210 -65 -1"/>
      <button name="to_main_menu" model="menu_controls.to_main_menu" local="1 0 0 0 1 0 0 0 1 0 -180 -1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 200 -180 -1"/>
    </object>
  </resource>
  <resource name="profile_menu" type="scene_resource">
    <object name="window_users" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 -20">
      <add_motion name="appear" first="0" last="1" length="0.125"/>
      <add_motion name="disappear" first="1" last="0" length="0.125"/>
      <geometry name="panel" model="menu_controls.menu_panel"/>
      <text name="title" font_id="0" text="Players" local="1 0 0 0 1 0 0 0 1 -290 215 -1"/>
      <menu_item name="user_text_0" font_id="0" model="menu_controls.entry" local="1 0 0 0 1 0 0 0 1 -60 140 -1">
        <geometry name="selection" model="menu_controls.mark" local="1 0 0 0 1 0 0 0 1 -175 0 0"/>
      </menu_item>
      <menu_item name="user_text_1" font_id="0" model="menu_controls.entry" local="1 0 0 0 1 0 0 0 1 -60 90 -1">
        <geometry name="selection" model="menu_controls.mark" local="1 0 0 0 1 0 0 0 1 -175 0 0"/>
      </menu_item>
      <menu_item name="user_text_2" font_id="0" model="menu_controls.entry" local="1 0 0 0 1 0 0 0 1 -60 40 -1">
        <geometry name="selection" model="menu_controls.mark" local="1 0 0 0 1 0 0 0 1 -175 0 0"/>
      </menu_item>
      <menu_item name="user_text_3" font_id="0" model="menu_controls.entry" local="1 0 0 0 1 0 0 0 1 -60 -10 -1">
        <geometry name="selection" model="menu_controls.mark" local="1 0 0 0 1 0 0 0 1 -175 0 0"/>
      </menu_item>
      <button name="create" model="menu_controls.create" local="1 0 0 0 1 0 0 0 1 200 120 -1"/>
      <button name="rename" model="menu_controls.rename" local="1 0 0 0 1 0 0 0 1 200 50 -1"/>
      <button name="delete" model="menu_controls.delete" local="1 0 0 0 1 0 0 0 1 200 -20 -1"/>
      <button name="ok" model="buttons.ok" local="1 0 0 0 1 0 0 0 1 0 -180 -1"/>
    </object>
  </resource>
</resources>
