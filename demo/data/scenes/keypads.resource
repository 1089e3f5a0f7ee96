<?xml version="1.0" encoding="utf-8"?>
<!-- The combination locks and keypads. Each has the minigames' "border" (close, skip,
     description) and "timeline" ("start", "fill" 1 s, "complete"), and its own objects. -->
<resources>
  <!-- Six rollers, each turned one step by "hit1".."hit6" (0.25 s); "open" (0.5 s) moves the
       flap up on its own track. -->
  <resource name="bag" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="body" model="keypads.bag_body" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="code_1" model="keypads.roller_1" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 312 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.25"/>
      <add_motion name="hit2" first="0" last="1" length="0.25"/>
      <add_motion name="hit3" first="0" last="1" length="0.25"/>
      <add_motion name="hit4" first="0" last="1" length="0.25"/>
      <add_motion name="hit5" first="0" last="1" length="0.25"/>
      <add_motion name="hit6" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="code_2" model="keypads.roller_2" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 392 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.25"/>
      <add_motion name="hit2" first="0" last="1" length="0.25"/>
      <add_motion name="hit3" first="0" last="1" length="0.25"/>
      <add_motion name="hit4" first="0" last="1" length="0.25"/>
      <add_motion name="hit5" first="0" last="1" length="0.25"/>
      <add_motion name="hit6" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="code_3" model="keypads.roller_3" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 472 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.25"/>
      <add_motion name="hit2" first="0" last="1" length="0.25"/>
      <add_motion name="hit3" first="0" last="1" length="0.25"/>
      <add_motion name="hit4" first="0" last="1" length="0.25"/>
      <add_motion name="hit5" first="0" last="1" length="0.25"/>
      <add_motion name="hit6" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="code_4" model="keypads.roller_4" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 552 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.25"/>
      <add_motion name="hit2" first="0" last="1" length="0.25"/>
      <add_motion name="hit3" first="0" last="1" length="0.25"/>
      <add_motion name="hit4" first="0" last="1" length="0.25"/>
      <add_motion name="hit5" first="0" last="1" length="0.25"/>
      <add_motion name="hit6" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="code_6" model="keypads.roller_6" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 632 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.25"/>
      <add_motion name="hit2" first="0" last="1" length="0.25"/>
      <add_motion name="hit3" first="0" last="1" length="0.25"/>
      <add_motion name="hit4" first="0" last="1" length="0.25"/>
      <add_motion name="hit5" first="0" last="1" length="0.25"/>
      <add_motion name="hit6" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="code_7" model="keypads.roller_7" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 712 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.25"/>
      <add_motion name="hit2" first="0" last="1" length="0.25"/>
      <add_motion name="hit3" first="0" last="1" length="0.25"/>
      <add_motion name="hit4" first="0" last="1" length="0.25"/>
      <add_motion name="hit5" first="0" last="1" length="0.25"/>
      <add_motion name="hit6" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="flap" model="keypads.bag_flap" motion="keypads.bag_flap_open" local="1 0 0 0 1 0 0 0 1 512 500 -5">
      <add_motion name="open" first="0" last="1" length="0.5"/>
    </geometry>
  </resource>
  <!-- Three shafts, each carrying its own "hit1".."hit10" (0.125 s, a turn of 36 degrees on the
       shaft's own track "shaft_turn_k", step N - 1 to N) inside the frame "square",
       which also holds the border's buttons. -->
  <resource name="code_enter1" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 260 200 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -260 -200 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="square" model="keypads.lock_square" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="vall_1" model="keypads.shaft_1" motion="keypads.shaft_turn_1" local="1 0 0 0 1 0 0 0 1 362 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.125"/>
      <add_motion name="hit2" first="1" last="2" length="0.125"/>
      <add_motion name="hit3" first="2" last="3" length="0.125"/>
      <add_motion name="hit4" first="3" last="4" length="0.125"/>
      <add_motion name="hit5" first="4" last="5" length="0.125"/>
      <add_motion name="hit6" first="5" last="6" length="0.125"/>
      <add_motion name="hit7" first="6" last="7" length="0.125"/>
      <add_motion name="hit8" first="7" last="8" length="0.125"/>
      <add_motion name="hit9" first="8" last="9" length="0.125"/>
      <add_motion name="hit10" first="9" last="10" length="0.125"/>
    </geometry>
    <geometry name="vall_2" model="keypads.shaft_2" motion="keypads.shaft_turn_2" local="1 0 0 0 1 0 0 0 1 512 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.125"/>
      <add_motion name="hit2" first="1" last="2" length="0.125"/>
      <add_motion name="hit3" first="2" last="3" length="0.125"/>
      <add_motion name="hit4" first="3" last="4" length="0.125"/>
      <add_motion name="hit5" first="4" last="5" length="0.125"/>
      <add_motion name="hit6" first="5" last="6" length="0.125"/>
      <add_motion name="hit7" first="6" last="7" length="0.125"/>
      <add_motion name="hit8" first="7" last="8" length="0.125"/>
      <add_motion name="hit9" first="8" last="9" length="0.125"/>
      <add_motion name="hit10" first="9" last="10" length="0.125"/>
    </geometry>
    <geometry name="vall_3" model="keypads.shaft_3" motion="keypads.shaft_turn_3" local="1 0 0 0 1 0 0 0 1 662 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.125"/>
      <add_motion name="hit2" first="1" last="2" length="0.125"/>
      <add_motion name="hit3" first="2" last="3" length="0.125"/>
      <add_motion name="hit4" first="3" last="4" length="0.125"/>
      <add_motion name="hit5" first="4" last="5" length="0.125"/>
      <add_motion name="hit6" first="5" last="6" length="0.125"/>
      <add_motion name="hit7" first="6" last="7" length="0.125"/>
      <add_motion name="hit8" first="7" last="8" length="0.125"/>
      <add_motion name="hit9" first="8" last="9" length="0.125"/>
      <add_motion name="hit10" first="9" last="10" length="0.125"/>
    </geometry>
  </resource>
  <!-- Three shafts, each carrying its own "hit1".."hit10" (0.125 s, a turn of 36 degrees on the
       shaft's own track "shaft_turn_k", step N - 1 to N) inside the frame "okno",
       which also holds the border's buttons. -->
  <resource name="code_enter2" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 260 200 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -260 -200 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="okno" model="keypads.lock_okno" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="vall_1" model="keypads.shaft_1" motion="keypads.shaft_turn_1" local="1 0 0 0 1 0 0 0 1 362 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.125"/>
      <add_motion name="hit2" first="1" last="2" length="0.125"/>
      <add_motion name="hit3" first="2" last="3" length="0.125"/>
      <add_motion name="hit4" first="3" last="4" length="0.125"/>
      <add_motion name="hit5" first="4" last="5" length="0.125"/>
      <add_motion name="hit6" first="5" last="6" length="0.125"/>
      <add_motion name="hit7" first="6" last="7" length="0.125"/>
      <add_motion name="hit8" first="7" last="8" length="0.125"/>
      <add_motion name="hit9" first="8" last="9" length="0.125"/>
      <add_motion name="hit10" first="9" last="10" length="0.125"/>
    </geometry>
    <geometry name="vall_2" model="keypads.shaft_2" motion="keypads.shaft_turn_2" local="1 0 0 0 1 0 0 0 1 512 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.125"/>
      <add_motion name="hit2" first="1" last="2" length="0.125"/>
      <add_motion name="hit3" first="2" last="3" length="0.125"/>
      <add_motion name="hit4" first="3" last="4" length="0.125"/>
      <add_motion name="hit5" first="4" last="5" length="0.125"/>
      <add_motion name="hit6" first="5" last="6" length="0.125"/>
      <add_motion name="hit7" first="6" last="7" length="0.125"/>
      <add_motion name="hit8" first="7" last="8" length="0.125"/>
      <add_motion name="hit9" first="8" last="9" length="0.125"/>
      <add_motion name="hit10" first="9" last="10" length="0.125"/>
    </geometry>
    <geometry name="vall_3" model="keypads.shaft_3" motion="keypads.shaft_turn_3" local="1 0 0 0 1 0 0 0 1 662 384 -5">
      <add_motion name="hit1" first="0" last="1" length="0.125"/>
      <add_motion name="hit2" first="1" last="2" length="0.125"/>
      <add_motion name="hit3" first="2" last="3" length="0.125"/>
      <add_motion name="hit4" first="3" last="4" length="0.125"/>
      <add_motion name="hit5" first="4" last="5" length="0.125"/>
      <add_motion name="hit6" first="5" last="6" length="0.125"/>
      <add_motion name="hit7" first="6" last="7" length="0.125"/>
      <add_motion name="hit8" first="7" last="8" length="0.125"/>
      <add_motion name="hit9" first="8" last="9" length="0.125"/>
      <add_motion name="hit10" first="9" last="10" length="0.125"/>
    </geometry>
  </resource>
  <!-- Eight push buttons that hide while pressed. -->
  <resource name="l10_terminal" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="body" model="keypads.l10_panel" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="button_0" model="keypads.l10_key_0" local="1 0 0 0 1 0 0 0 1 392 460 -5"/>
    <geometry name="button_1" model="keypads.l10_key_1" local="1 0 0 0 1 0 0 0 1 512 460 -5"/>
    <geometry name="button_2" model="keypads.l10_key_2" local="1 0 0 0 1 0 0 0 1 632 460 -5"/>
    <geometry name="button_3" model="keypads.l10_key_3" local="1 0 0 0 1 0 0 0 1 392 380 -5"/>
    <geometry name="button_4" model="keypads.l10_key_4" local="1 0 0 0 1 0 0 0 1 512 380 -5"/>
    <geometry name="button_5" model="keypads.l10_key_5" local="1 0 0 0 1 0 0 0 1 632 380 -5"/>
    <geometry name="button_in" model="keypads.l10_key_in" local="1 0 0 0 1 0 0 0 1 452 300 -5"/>
    <geometry name="button_number" model="keypads.l10_key_number" local="1 0 0 0 1 0 0 0 1 572 300 -5"/>
  </resource>
  <!-- Ten digit keys, "button_p" and "button_on" below the display "code1".."code4". -->
  <resource name="l6_box" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="body" model="keypads.box_body" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="display" model="keypads.box_display" local="1 0 0 0 1 0 0 0 1 512 545 5"/>
    <text name="code1" font_id="0" local="1 0 0 0 1 0 0 0 1 462 535 -5"/>
    <text name="code2" font_id="0" local="1 0 0 0 1 0 0 0 1 492 535 -5"/>
    <text name="code3" font_id="0" local="1 0 0 0 1 0 0 0 1 522 535 -5"/>
    <text name="code4" font_id="0" local="1 0 0 0 1 0 0 0 1 552 535 -5"/>
    <geometry name="button_1" model="keypads.box_key_1" local="1 0 0 0 1 0 0 0 1 432 470 -5"/>
    <geometry name="button_2" model="keypads.box_key_2" local="1 0 0 0 1 0 0 0 1 512 470 -5"/>
    <geometry name="button_3" model="keypads.box_key_3" local="1 0 0 0 1 0 0 0 1 592 470 -5"/>
    <geometry name="button_4" model="keypads.box_key_4" local="1 0 0 0 1 0 0 0 1 432 410 -5"/>
    <geometry name="button_5" model="keypads.box_key_5" local="1 0 0 0 1 0 0 0 1 512 410 -5"/>
    <geometry name="button_6" model="keypads.box_key_6" local="1 0 0 0 1 0 0 0 1 592 410 -5"/>
    <geometry name="button_7" model="keypads.box_key_7" local="1 0 0 0 1 0 0 0 1 432 350 -5"/>
    <geometry name="button_8" model="keypads.box_key_8" local="1 0 0 0 1 0 0 0 1 512 350 -5"/>
    <geometry name="button_9" model="keypads.box_key_9" local="1 0 0 0 1 0 0 0 1 592 350 -5"/>
    <geometry name="button_0" model="keypads.box_key_0" local="1 0 0 0 1 0 0 0 1 512 290 -5"/>
    <geometry name="button_p" model="keypads.box_key_p" local="1 0 0 0 1 0 0 0 1 432 290 -5"/>
    <geometry name="button_on" model="keypads.box_key_on" local="1 0 0 0 1 0 0 0 1 592 290 -5"/>
  </resource>
  <!-- Ten `button` keys below the display "code0".."code5"; the screen plays "correct" and
       "mistake" (0.5 s each). -->
  <resource name="terminal" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="body" model="keypads.terminal_body" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="screen" model="keypads.terminal_screen" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 512 545 5">
      <add_motion name="correct" first="0" last="1" length="0.5"/>
      <add_motion name="mistake" first="0" last="1" length="0.5"/>
    </geometry>
    <text name="code0" font_id="0" local="1 0 0 0 1 0 0 0 1 432 535 -5"/>
    <text name="code1" font_id="0" local="1 0 0 0 1 0 0 0 1 462 535 -5"/>
    <text name="code2" font_id="0" local="1 0 0 0 1 0 0 0 1 492 535 -5"/>
    <text name="code3" font_id="0" local="1 0 0 0 1 0 0 0 1 522 535 -5"/>
    <text name="code4" font_id="0" local="1 0 0 0 1 0 0 0 1 552 535 -5"/>
    <text name="code5" font_id="0" local="1 0 0 0 1 0 0 0 1 582 535 -5"/>
    <button name="button1" model="keypads.terminal_key_1" local="1 0 0 0 1 0 0 0 1 432 470 -5"/>
    <button name="button2" model="keypads.terminal_key_2" local="1 0 0 0 1 0 0 0 1 512 470 -5"/>
    <button name="button3" model="keypads.terminal_key_3" local="1 0 0 0 1 0 0 0 1 592 470 -5"/>
    <button name="button4" model="keypads.terminal_key_4" local="1 0 0 0 1 0 0 0 1 432 410 -5"/>
    <button name="button5" model="keypads.terminal_key_5" local="1 0 0 0 1 0 0 0 1 512 410 -5"/>
    <button name="button6" model="keypads.terminal_key_6" local="1 0 0 0 1 0 0 0 1 592 410 -5"/>
    <button name="button7" model="keypads.terminal_key_7" local="1 0 0 0 1 0 0 0 1 432 350 -5"/>
    <button name="button8" model="keypads.terminal_key_8" local="1 0 0 0 1 0 0 0 1 512 350 -5"/>
    <button name="button9" model="keypads.terminal_key_9" local="1 0 0 0 1 0 0 0 1 592 350 -5"/>
    <button name="button0" model="keypads.terminal_key_0" local="1 0 0 0 1 0 0 0 1 512 290 -5"/>
  </resource>
</resources>
